// Editing the airport's name on the sign: the length limit in characters, backspace, the random proposals and
// the default name an empty one becomes.
#include <set>

#include "engine/unicode.h"
#include "hq/random_airport_names.h"
#include "hq_fixture.h"
#include "progress/localizations_handler.h"

namespace {

class AirportSignTest : public HQTest {
 protected:
  // The name is stored before the scene opens, so the sign comes up with the chosen "ab" and
  // editing starts from that.
  AirportSign& editing() {
    namedAirport(1);
    open();
    AirportSign& sign = the<AirportSign>();
    sign.startEditing();
    return sign;
  }
  // The character is a string because one character can take several bytes, as "ø" does.
  void type(AirportSign& sign, const std::string& character, int times) {
    for (int i = 0; i < times; ++i) sign.onKeyboardCharacter(*sign.keyboard, character);
  }
};

TEST_F(AirportSignTest, ANameHoldsFortyCharactersHoweverManyBytesTheyTake) {
  AirportSign& sign = editing();
  EXPECT_EQ(sign.text(), "ab") << "a chosen name stays for editing";
  sign.onKeyboardBackspace(*sign.keyboard);
  sign.onKeyboardBackspace(*sign.keyboard);
  sign.onKeyboardBackspace(*sign.keyboard);  // nothing left to drop
  EXPECT_EQ(sign.text(), "");
  type(sign, "ø", 39);
  // This makes 41 presses: the first "a" is the fortieth character and the second is refused. The
  // 40 characters take 79 bytes, so a limit in bytes would have stopped much sooner.
  type(sign, "a", 2);
  EXPECT_EQ(decodeUtf8(sign.text()).size(), 40u);
  EXPECT_EQ(sign.text().back(), 'a');
  sign.onKeyboardBackspace(*sign.keyboard);
  sign.onKeyboardBackspace(*sign.keyboard);
  EXPECT_EQ(decodeUtf8(sign.text()).size(), 38u) << "backspace drops a whole character";
  // The last two bytes are one whole "ø"; dropping single bytes would have left half of one.
  EXPECT_EQ(sign.text().substr(sign.text().size() - 2), "ø");
}

TEST_F(AirportSignTest, DoneOnAnEmptyNameShowsAndStoresTheDefaultName) {
  AirportSign& sign = editing();
  sign.onKeyboardBackspace(*sign.keyboard);
  sign.onKeyboardBackspace(*sign.keyboard);
  sign.onKeyboardDone(*sign.keyboard);
  EXPECT_TRUE(sign.isUnnamed);
  EXPECT_EQ(sign.text(), "My Airport");
  EXPECT_EQ(saveGame().airportName, "My Airport");
}

TEST_F(AirportSignTest, TheDefaultNameOfALanguageWithoutLettersIsTheEnglishOne) {
  LocalizationsHandler& localizations = engine.shared<LocalizationsHandler>();
  for (auto [language, name] : {std::pair{15, "Mein Flughafen"}, std::pair{22, "My Airport"}}) {
    // The lambda outlives this pass of the loop, so it keeps its own copy of the number. The
    // reload then applies the language before open() brings up the sign.
    localizations.systemLanguage = [language = language] { return language; };
    localizations.reloadLocalization();
    open();
    EXPECT_EQ(the<AirportSign>().text(), name) << language;
  }
}

TEST_F(AirportSignTest, TheRandomKeyGoesThroughEveryProposalThenStartsAgain) {
  AirportSign& sign = editing();
  const size_t count = RandomAirportNames::load().english.size();
  std::vector<std::string> shown;
  // One press more than there are proposals: the first round must show each name once, which also
  // needs a list without duplicates, and the extra press must bring back the first.
  for (size_t i = 0; i < count + 1; ++i) {
    sign.onKeyboardRandomPressed(*sign.keyboard);
    shown.push_back(sign.text());
  }
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + count).size(), count);
  EXPECT_EQ(shown[count], shown[0]);
  sign.onKeyboardDone(*sign.keyboard);
  EXPECT_EQ(saveGame().airportName, shown[count]);
}

}  // namespace
