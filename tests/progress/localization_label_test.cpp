// Labels that show the translation of a key, with icon tokens and parentheses turned into rich text.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "progress/localizations_handler.h"
#include "progress/localized_label.h"
#include "support/engine_fixture.h"
#include "translation_in_code.h"

namespace {

class LocalizationLabelTest : public EngineTest {
 protected:
  LocalizationLabelTest() {
    auto h = std::make_unique<LocalizationsHandler>(std::vector<std::shared_ptr<Localization>>{
        translation(10, {{"pay", "Earn {COIN-ICON} (fast)"}, {"title", "Settings"}, {"ready", "Ready{CHECKMARK}"},
                         {"icons", "{LEVEL-ICON}{AIRPLANE-ICON}{GOLDEN-AIRPLANE-ICON}"}}),
        translation(15, {{"title", "Einstellungen"}})});
    // Read at the time the handler asks, so a test changes the language by setting the member and
    // then reloading the handler.
    h->languageSetting = [this] { return language; };
    // The plain pointer is taken before the move: from then on the engine owns the handler, and
    // this only refers to it.
    handler = h.get();
    engine.setShared(std::move(h));
    engine.device().setScreenSize(800, 600);
  }

  // A label under a canvas; added inactive-safe: the label component comes last, as authored.
  LocalizedLabel& label(const std::string& key, bool replacements = false, bool plainToo = false) {
    RectTransform& r = createUIObject(scene(), "label", &canvas.rectTransform());
    r.setSizeDelta({600, 100});
    r.object().addComponent<Text>();
    // An optional second text element that does not interpret tags, for the test that both
    // elements get the same string.
    if (plainToo) r.object().addComponent<Text>().setRichText(false);
    auto& l = r.object().addComponent<LocalizedLabel>();
    l.key = key;
    l.enableReplacements = replacements;
    // The key and the switch are set after the component was added, so the text is applied by hand
    // and does not depend on what the component did before.
    l.applyLocalization();
    return l;
  }
  static Text& text(LocalizedLabel& l, int i = 0) { return *l.object().getComponents<Text>().at(i); }

  int language = 10;
  LocalizationsHandler* handler = nullptr;
  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
};

TEST_F(LocalizationLabelTest, ReplacementsTurnTokensIntoSpritesAndParenthesesIntoAColourSpan) {
  // The parentheses themselves disappear and become the start and end of the colour span, white
  // unless withMarkup is given another colour. The check mark also brings a line break of its own,
  // and with replacements off the text stays as it was written.
  EXPECT_EQ(text(label("pay", true)).text(), "Earn <sprite=2> <color=white>fast</color>");
  EXPECT_EQ(text(label("pay", false)).text(), "Earn {COIN-ICON} (fast)");
  EXPECT_EQ(text(label("ready", true)).text(), "Ready\n<sprite=19>");
  EXPECT_EQ(text(label("icons", true)).text(), "<sprite=4><sprite=5><sprite=6>");
  EXPECT_EQ(LocalizedLabel::withMarkup("(a) (b)", "#ffcc00"), "<color=#ffcc00>a</color> <color=#ffcc00>b</color>");
}

TEST_F(LocalizationLabelTest, TheReplacedTextLaysOutAsACoinPictureAndAWhiteWord) {
  LocalizedLabel& l = label("pay", true);
  Text& t = text(l);
  // Dark grey as the base colour, so a white letter can only come from the span.
  t.setColor({0.2f, 0.2f, 0.2f, 1});
  frames(1);
  const TextLayout& layout = t.layout();
  // "Earn", the coin and "fast" make 4 dark quads, 1 sprite and 4 white ones; the spaces between
  // them add none.
  int sprites = 0, white = 0, dark = 0;
  for (const TextQuad& q : layout.quads) {
    // A negative page marks a picture instead of a letter from a font page.
    if (q.page < 0) {
      ++sprites;
      EXPECT_EQ(q.spriteIndex, 2);
    } else if (q.color == Color::white()) {
      ++white;  // f, a, s, t
    } else {
      ++dark;   // E, a, r, n
    }
  }
  EXPECT_EQ(sprites, 1);
  EXPECT_EQ(white, 4);
  EXPECT_EQ(dark, 4);
}

TEST_F(LocalizationLabelTest, BothTextElementsOfTheObjectGetTheText) {
  LocalizedLabel& l = label("pay", true, true);
  EXPECT_EQ(text(l, 0).text(), text(l, 1).text());
}

TEST_F(LocalizationLabelTest, AMissingTextIsLoggedAndShowsNothing) {
  LocalizedLabel& l = label("title");
  // The label shows a text first, so the empty one afterwards proves that the old text was removed
  // and not just left unset.
  EXPECT_EQ(text(l).text(), "Settings");
  log.clear();
  l.key = "no such key";
  l.applyLocalization();
  EXPECT_EQ(text(l).text(), "");
  EXPECT_TRUE(log.contains("Missing localization for key no such key"));
  // Without this ASSERT the loop below would pass without checking anything if the entry were not
  // there. The entry has to carry the object's name, which tells which label lacks its text.
  ASSERT_TRUE(log.contains("Null localization"));
  for (const LogEntry& e : log.entries()) {
    if (e.message == "Null localization") {
      EXPECT_EQ(e.objectName, "label");
    }
  }
}

TEST_F(LocalizationLabelTest, LabelsApplyWhenEnabledAndAgainWhenTheLanguageChanges) {
  RectTransform& r = createUIObject(scene(), "late", &canvas.rectTransform());
  // Switched off before the label is added, so there is time to set the key and the text appears
  // only with setActive(true).
  r.object().setActive(false);
  Text& t = r.object().addComponent<Text>();
  auto& l = r.object().addComponent<LocalizedLabel>();
  l.key = "title";
  EXPECT_EQ(t.text(), "");
  r.object().setActive(true);
  EXPECT_EQ(t.text(), "Settings");

  RectTransform& manual = createUIObject(scene(), "manual", &canvas.rectTransform());
  Text& m = manual.object().addComponent<Text>();
  // With applyOnEnable off the label stays empty even after a frame; it gets its text only when
  // something applies it, here the reload of the scene.
  manual.object().addComponent<LocalizedLabel>().applyOnEnable = false;
  manual.object().getComponent<LocalizedLabel>()->key = "title";
  frames(1);
  EXPECT_EQ(m.text(), "");

  // The settings' language change: setting, reload, re-apply every label of the scene.
  language = 15;
  // The handler keeps its chosen translation until it is reloaded, so this has to come before the
  // labels are applied again; the other way round they would show "Settings" once more.
  handler->reloadLocalization();
  LocalizationsHandler::reloadScene(scene());
  EXPECT_EQ(t.text(), "Einstellungen");
  EXPECT_EQ(m.text(), "Einstellungen");
}

}  // namespace
