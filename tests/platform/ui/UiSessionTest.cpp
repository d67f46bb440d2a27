// The dialog layer's lifetime, in a process of its own: the session is made and ended here.
#include <gtest/gtest.h>

#include "platform/system/PromptService.h"
#include "platform/ui/UiSession.h"

namespace kv::test {
namespace {

// The audio engine reports a failure in a box nobody waits for; the program ends while it is
// still up. The box goes with the session, before the application object it needs.
TEST(UiSessionTest, AnEngineBoxStillUpGoesWithTheSession) {
    int argc = 1;
    char name[] = "kv-tests";
    char* argv[] = {name, nullptr};
    int followed = 0;
    {
        UiSession session(argc, argv);
        Prompts().ShowBoxWithoutWaiting(nullptr, "Unable to open audio device for playback.  ", "SpeakerThread", MB_OK,
                                        [&followed] { ++followed; });
    }
    EXPECT_FALSE(UiSession::Exists());
    EXPECT_EQ(followed, 0);  // nobody answered it, and nothing is left to follow it
}

}  // namespace
}  // namespace kv::test
