/*
 * Starts from one English layout and edits it per language by appending, removing and swapping
 * keys. The edits run in order on the same rows, so a later one sees the result of an earlier one.
 * The lettering check builds the rows of each listed language the same way, so a key added here is
 * covered by it as well.
 */
#include "hq/keyboard_rows.h"

#include "engine/content.h"
#include "engine/render/letter_meshes.h"

namespace {
constexpr int danish = 8, finnish = 13, french = 14, german = 15, norwegian = 26, spanish = 34, swedish = 35;
}  // namespace

void add(std::vector<std::string>& row, const std::vector<std::string>& keys) {
  row.insert(row.end(), keys.begin(), keys.end());
}

void remove(std::vector<std::string>& row, int count) {
  for (int i = 0; i < count && !row.empty(); ++i) row.pop_back();
}

// A key that is not found gives the same result as the first key of row 0, so swap() needs both
// its keys present or it would move the "1".
void find(const KeyboardRows& rows, const std::string& key, int& row, int& index) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t i = 0; i < rows[r].size(); ++i)
      if (rows[r][i] == key) {
        row = static_cast<int>(r);
        index = static_cast<int>(i);
        return;
      }
  row = 0;
  index = 0;
}

void swap(KeyboardRows& rows, const std::string& a, const std::string& b) {
  int rowA = 0, indexA = 0, rowB = 0, indexB = 0;
  find(rows, a, rowA, indexA);
  find(rows, b, rowB, indexB);
  std::swap(rows[rowA][indexA], rows[rowB][indexB]);
}

KeyboardRows keyboardRows(int language) {
  KeyboardRows rows = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", backspaceKey},
                       {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
                       {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                       {"z", "x", "c", "v", "b", "n", "m"},
                       {spaceKey}};
  switch (language) {
    case danish:
      add(rows[1], {"å"});
      add(rows[2], {"æ", "ø"});
      break;
    case norwegian:
      add(rows[1], {"å"});
      add(rows[2], {"ø", "æ"});
      break;
    case finnish:
    case swedish:
      add(rows[1], {"å"});
      add(rows[2], {"ö", "ä"});
      break;
    case german:
      add(rows[1], {"ü"});
      add(rows[2], {"ö", "ä"});
      // Gives q w e r t z on the top letter row and y x c v b n m on the bottom one.
      swap(rows, "z", "y");
      break;
    case french:
      // The two swaps turn the rows into a z e r t y, q s d f and w x c v b n m. The m then moves
      // up to the end of the middle row; remove() takes the right key because m is still last.
      swap(rows, "a", "q");
      swap(rows, "z", "w");
      add(rows[2], {"m"});
      remove(rows[3], 1);
      break;
    case spanish:
      add(rows[2], {"ñ"});
      break;
    default:
      break;
  }
  return rows;
}

const std::vector<int>& keyboardLanguages() {
  static const std::vector<int> languages = {danish, norwegian, finnish, swedish, german, french, spanish};
  return languages;
}

void checkKeyboardLettering(const LetterMeshes& letters) {
  std::vector<int> languages = keyboardLanguages();
  // The base keyboard is not in the list, since it comes from the default case; it is added here
  // so its keys are checked too.
  languages.insert(languages.begin(), 10);  // English, the base keyboard
  for (int language : languages)
    for (const auto& row : keyboardRows(language))
      for (const std::string& key : row) {
        // Backspace types nothing and needs no mesh; the space key is still checked.
        if (key == backspaceKey) continue;
        if (letters.firstCharacterWithoutMesh(key))
          throw ContentError("keyboard", "language " + std::to_string(language),
                             "the key '" + key + "' types a character the sign's lettering has no mesh for");
      }
}
