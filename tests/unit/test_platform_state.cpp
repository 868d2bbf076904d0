// The reset for tests: the seams and the loop's flags as a fresh process has them, while what
// living objects hold stays theirs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Backend.h"
#include "platform/Gl.h"
#include "platform/PlatformState.h"

TEST(PlatformStateTest, AResetRestoresTheSeamsAndFlagsAndKeepsTheEnabledTimers) {
    std::vector<String> boxes, lines;
    SetDialogSink([&](const DialogRequest& r) { boxes.push_back(r.Text); });
    SetLineSink([&](const String& line) { lines.push_back(line); });
    SetGlFaults({true, true, true});
    Platform().quitting = true;
    Platform().openBoxes = 2;
    TTimer timer(nullptr);

    ResetPlatformState();

    const GlFaults& faults = ActiveGlFaults();
    EXPECT_FALSE(faults.SetPixelFormat || faults.CreateContext || faults.MakeCurrent);
    EXPECT_FALSE(Platform().quitting);
    EXPECT_EQ(Platform().openBoxes, 0);
    EXPECT_EQ(Platform().timers, std::vector<TTimer*>{&timer}) << "the timer's queue was lost";
    // With no display, a box's text goes to standard error, as a line does.
    testing::internal::CaptureStderr();
    ShowMessage("pudełko");
    WriteLine("wiersz");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pudełko\nwiersz\n");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(lines.empty());
}
