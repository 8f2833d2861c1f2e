// The command line's switches for the network modules' demonstration and the stand-in's installed apps.
#include <gtest/gtest.h>
#include "app/Options.h"
#include "platform/native/desktop/HostSettings.h"

using namespace Vaultry::App;

TEST(OptionsModules, DemoAndInstalledAppsAreReadAndHelped) {
    // The empty name between the two commas stays in the option's text; it is dropped later, when
    // HostSettings splits the list.
    const char* argv[] = {"vaultry", "--demo-modules", "--installed-apps", "com.a,,com.b", "--ads", "offline"};
    Options o = ParseOptions(6, argv);
    EXPECT_TRUE(o.demoModules);
    EXPECT_EQ(o.installedApps, "com.a,,com.b");
    EXPECT_EQ(o.ads, "offline");
    // The option comes last, so there is no value left for it to take.
    const char* missing[] = {"vaultry", "--installed-apps"};
    EXPECT_THROW(ParseOptions(2, missing), UsageError);
    EXPECT_NE(HelpText().find("--demo-modules"), std::string::npos);

    Platform::Native::Desktop::HostSettings host;
    EXPECT_TRUE(host.TryApply("--installed-apps", o.installedApps));
    EXPECT_EQ(host.installedApps, (std::vector<std::string>{"com.a", "com.b"})) << "empty names are skipped";
    // FromArgs takes name and value joined by '=' in one argument, while TryApply above gets them
    // separately.
    EXPECT_EQ(Platform::Native::Desktop::HostSettings::FromArgs({"--installed-apps=x.y"}).installedApps,
              std::vector<std::string>{"x.y"});
}
