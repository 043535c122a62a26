// The zone window's rules: zones set from notes of the keyboard controller through the
// combination editor's setters.
#include "combi_test_support.h"
#include "editors/combination/zones_model.h"

namespace tb {
namespace {

using testing::Change;
using Zones = testing::CombiModelTest;

TEST_F(Zones, KeyNotesSetTheLowerAndUpperEndInTurn) {
  Load(MakeInitCombi());
  ZonesModel zones(model);
  zones.Load(ZoneKind::Key);
  EXPECT_EQ(zones.Caption(), "Keyboard Zones");
  zones.Select(2, true);
  EXPECT_TRUE(zones.PanelSelected(2, false));  // key mode: both panels of the instrument
  EXPECT_TRUE(zones.PanelSelected(2, true));
  EXPECT_FALSE(zones.PanelSelected(1, false));

  zones.Set_Kval(72, 90);  // the first note sets the lower end
  zones.Set_Kval(48, 90);  // the second the upper: the zone runs from the smaller to the larger
  EXPECT_EQ(Sent(), (std::vector<Change>{{34, 72, 0}, {34, 48, 0}, {26, 72, 0}}));
  EXPECT_EQ(model.Instrument(2).keyBottom, 48);
  EXPECT_EQ(model.Instrument(2).keyTop, 72);
  EXPECT_EQ(zones.LowerText(2), "C3");
  EXPECT_EQ(zones.UpperText(2), "C5");
  output.sent.clear();
  zones.Set_Kval(48, 100);  // a key the instrument already holds is ignored
  zones.Set_Kval(72, 100);
  EXPECT_TRUE(output.sent.empty());
  zones.Set_Kval(60, 100);  // the lower end again: the zone is now 48 to 60
  EXPECT_EQ(model.Instrument(2).keyBottom, 48);
  EXPECT_EQ(model.Instrument(2).keyTop, 60);
}

TEST_F(Zones, VelocityNotesSetTheChosenEndAndKeepTheUpperAboveTheLower) {
  Load(MakeInitCombi());
  ZonesModel zones(model);
  zones.Load(ZoneKind::Velocity);
  EXPECT_EQ(zones.Caption(), "Velocity Zones");
  EXPECT_EQ(zones.LowerText(0), "1");
  EXPECT_EQ(zones.UpperText(0), "127");
  zones.Select(5, true);
  EXPECT_FALSE(zones.PanelSelected(5, false));
  zones.Set_Kval(60, 80);
  EXPECT_EQ(Sent(), (std::vector<Change>{{45, 80, 0}}));
  zones.Select(5, false);
  output.sent.clear();
  zones.Set_Kval(61, 100);  // lower above the upper: the upper is raised to it
  EXPECT_EQ(Sent(), (std::vector<Change>{{53, 100, 0}, {45, 100, 0}}));
  output.sent.clear();
  zones.Set_Kval(61, 0);  // the key's release (a note-on with velocity 0) sets nothing
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(zones.LowerText(5), "100");
  EXPECT_EQ(zones.UpperText(5), "100");
  zones.Set_Kval(62, 1);
  EXPECT_EQ(Sent(), (std::vector<Change>{{53, 1, 0}}));
  EXPECT_EQ(zones.LowerText(5), "1");
}

}  // namespace
}  // namespace tb
