// The GL tests' environment, as the build has it from the backend.
#include "GlTestEnvironment.h"

#include <sstream>
#include <string>

#include "platform/Backend.h"

void SetGlTestEnvironment() {
    std::istringstream items(LUMORA_GL_TEST_ENV);
    std::string item;
    while (items >> item) {
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos)
            backend::SetEnvironmentDefault(item.substr(0, equals).c_str(),
                                           item.substr(equals + 1).c_str());
    }
}
