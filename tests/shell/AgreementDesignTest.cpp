// The conditions-of-use window as designed: its captions, read off the window
// the program opens first.
#include "Design.h"
#include "ProgramFixture.h"

#include "shell/Agreement.h"
#include "shell/App.h"

namespace velmora::test {
namespace {

class AgreementDesignTest : public ProgramTest {};

const Designed kAgreement[] = {
    {"StaticText1", "The Velmora "},
    {"PushButton1", "Continue"},
};

TEST_F(AgreementDesignTest, TheConditionsOfUseShowTheirDesignedTexts)
{
    ASSERT_TRUE(startProgram());
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->windowTitle(), "Agreement");
    expectDesigned(agreement, kAgreement);
}

} // namespace
} // namespace velmora::test
