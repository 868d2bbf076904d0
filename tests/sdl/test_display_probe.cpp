// The look at the displays before SDL opens one: a compositor of our own (libwayland-server,
// on a socket in a private runtime folder) with and without a seat, none at all, and the
// order in which SDL would try the drivers.
#include "DisplayProbe.h"

#include <gtest/gtest.h>
#include <wayland-server.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

void BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
}

// A compositor that offers nothing but, when asked for, a wl_seat; it answers on its own
// thread until destroyed.
class FakeCompositor {
  public:
    FakeCompositor(const char* socket, bool withSeat) : display_(wl_display_create()) {
        if (withSeat)
            wl_global_create(display_, &wl_seat_interface, 1, nullptr, BindSeat);
        listening_ = wl_display_add_socket(display_, socket) == 0;
        thread_ = std::thread([this] { wl_display_run(display_); });
    }
    ~FakeCompositor() {
        wl_display_terminate(display_);
        thread_.join();
        wl_display_destroy(display_);
    }
    bool Listening() const { return listening_; }

  private:
    wl_display* display_;
    bool listening_ = false;
    std::thread thread_;
};

class WaylandProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/lumora-probe-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        runtime_ = folder;
        env_.emplace("XDG_RUNTIME_DIR", folder);
    }
    void TearDown() override {
        env_.reset();
        rmdir(runtime_.c_str());
    }
    std::string runtime_;
    std::optional<ScopedEnv> env_;
};

TEST_F(WaylandProbe, TellsACompositorWithASeatFromOneWithout) {
    for (const bool withSeat : {true, false}) {
        SCOPED_TRACE(withSeat ? "with a seat" : "without a seat");
        ScopedEnv name("WAYLAND_DISPLAY", "lumora-probe-test");
        FakeCompositor compositor("lumora-probe-test", withSeat);
        ASSERT_TRUE(compositor.Listening());
        EXPECT_EQ(probe::AskWayland(),
                  withSeat ? probe::Wayland::WithSeat : probe::Wayland::WithoutSeat);
    }
}

TEST_F(WaylandProbe, FindsNoCompositorQuietly) {
    struct Case {
        const char* label;
        const char* runtimeDir; // "" keeps the test's own folder
        const char* waylandDisplay;
    };
    const Case cases[] = {
        {"nothing at WAYLAND_DISPLAY", "", "lumora-probe-nobody"},
        {"nothing at wayland-0", "", nullptr},
        // libwayland complains on standard error about this one; the probe keeps it quiet.
        {"no runtime folder", nullptr, "lumora-probe-nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv runtime("XDG_RUNTIME_DIR",
                          c.runtimeDir && !*c.runtimeDir ? runtime_.c_str() : c.runtimeDir);
        ScopedEnv name("WAYLAND_DISPLAY", c.waylandDisplay);
        testing::internal::CaptureStderr();
        const probe::Wayland found = probe::AskWayland();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(found, probe::Wayland::Unreachable);
    }
}

TEST_F(WaylandProbe, LeavesAHandedOverConnectionToSdl) {
    // The connection's file descriptor is SDL's to take: asking would use it up.
    ScopedEnv socket("WAYLAND_SOCKET", "3");
    EXPECT_EQ(probe::AskWayland(), probe::Wayland::NotAsked);
}

TEST(DriverOrder, WaylandComesFirstOnlyWhereSdlWouldReachItBeforeAWorkingX11) {
    struct Case {
        const char* hint;
        bool xAnswers;
        bool waylandFirst;
    };
    const Case cases[] = {
        {nullptr, true, false},       {nullptr, false, true},         {"", false, true},
        {"x11", false, false},        {"wayland", true, true},        {"WAYLAND", true, true},
        {"x11,wayland", true, false}, {"x11,wayland", false, true},   {"wayland,x11", true, true},
        {"offscreen", false, false},  {"waylandx,x11", false, false}, {",wayland", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hint ? c.hint : "(no hint)") +
                     (c.xAnswers ? ", X answers" : ", no X"));
        EXPECT_EQ(probe::WaylandBeforeX11(c.hint, c.xAnswers), c.waylandFirst);
    }
}

} // namespace
