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
  SpinBox sv("svWaitTime");
  sv.setPlace({1440, 195, 840, 400});
  sv.Control::setFont(SongTi9());
  sv.ReadProperties(MainWindowBag());
  form.addControl(sv);

  sys.forms.create(form);
  sim::SimUserControlSite* site = sys.forms.siteOf(sv);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(sv.site(), site);
  EXPECT_EQ(sv.place().height, 270) << "sized once by the host";
  EXPECT_EQ(site->image().height(), 18);
  EXPECT_NE(site->windowId(), 0u);

  // The control's timers tick on the desktop's clock.
  sv.mouseDown(1, 0, 46, 5);
  sys.clock.advance(500);
  EXPECT_EQ(sv.Value(), 30);
  sv.mouseUp(1, 0, 46, 5);

  sys.forms.destroy(form);
  EXPECT_EQ(sv.site(), nullptr);
  EXPECT_EQ(sys.forms.siteOf(sv), nullptr);
  sv.mouseDown(1, 0, 46, 5);  // without a site: steps, paints nothing, no timer host
  EXPECT_EQ(sv.Value(), 40);
  sv.mouseUp(1, 0, 46, 5);
}

TEST(SpinOnSimulatedForm, ControlGoneBeforeItsHostIsNeverCalledAgain) {
  sim::SimSystem sys;
  forms::Form form("FrmTest");
  {
    auto sv = std::make_unique<SpinBox>("svWaitTime");
    sv->setPlace({0, 0, 840, 270});
    form.addControl(*sv);
    sys.forms.create(form);
    sv->mouseDown(1, 0, 46, 5);  // leaves its repeat timer running on the clock
  }
  sys.clock.advance(1000);  // must not reach the dead control
  SUCCEED();
}

}  // namespace
}  // namespace quorvane::controls::testing
