// The simulated form host gives every custom control of a form its site.
#include <gtest/gtest.h>

#include <memory>

#include "controls/spin_box.h"
#include "platform/sim/sim_system.h"
#include "spin_box_fixture.h"

namespace quorvane::controls::testing {
namespace {

TEST(SpinOnSimulatedForm, CreateAttachesAndSizesDestroyDetaches) {
  sim::SimSystem sys;
  forms::Form form("FrmTest");
  SpinBox spin("svWaitTime");
  spin.setPlace({1440, 195, 840, 400});
  spin.Control::setFont(SongTi9());
  spin.ReadProperties(MainWindowBag());
  form.addControl(spin);

  sys.forms.create(form);
  sim::SimUserControlSite* site = sys.forms.siteOf(spin);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(spin.site(), site);
  EXPECT_EQ(spin.place().height, 270) << "sized once by the host";
  EXPECT_EQ(site->image().height(), 18);
  EXPECT_NE(site->windowId(), 0u);

  // The control's timers tick on the desktop's clock.
  spin.mouseDown(1, 0, 46, 5);
  sys.clock.advance(500);
  EXPECT_EQ(spin.Value(), 30);
  spin.mouseUp(1, 0, 46, 5);

  sys.forms.destroy(form);
  EXPECT_EQ(spin.site(), nullptr);
  EXPECT_EQ(sys.forms.siteOf(spin), nullptr);
  spin.mouseDown(1, 0, 46, 5);  // without a site: steps, paints nothing, no timer host
  EXPECT_EQ(spin.Value(), 40);
  spin.mouseUp(1, 0, 46, 5);
}

TEST(SpinOnSimulatedForm, ControlGoneBeforeItsHostIsNeverCalledAgain) {
  sim::SimSystem sys;
  forms::Form form("FrmTest");
  {
    auto spin = std::make_unique<SpinBox>("svWaitTime");
    spin->setPlace({0, 0, 840, 270});
    form.addControl(*spin);
    sys.forms.create(form);
    spin->mouseDown(1, 0, 46, 5);  // leaves its repeat timer running on the clock
  }
  sys.clock.advance(1000);  // must not reach the dead control
  SUCCEED();
}

}  // namespace
}  // namespace quorvane::controls::testing
