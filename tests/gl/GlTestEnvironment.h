// The environment the backend gives its GL tests (an offscreen driver, say), for the GL test
// fixture and the tools that draw a frame the same way.
#pragma once

// Sets LUMORA_GL_TEST_ENV's variables (VAR=value items apart by spaces, as the build has them
// from the backend), each unless the user set it already.
void SetGlTestEnvironment();
