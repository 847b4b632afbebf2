#pragma once
// The keys of the on-screen keyboard, row by row, for the device's language: digits and backspace, three rows of
// letters and the space bar, with the extra letters of Danish, Norwegian, Finnish, Swedish, German and Spanish and
// the AZERTY letters of French. A key is the text it types; "<" is the backspace key and " " the space bar.
#include <string>
#include <vector>

class LetterMeshes;

using KeyboardRows = std::vector<std::vector<std::string>>;

inline constexpr const char* backspaceKey = "<";
inline constexpr const char* spaceKey = " ";

// The rows for a system language code.
KeyboardRows keyboardRows(int systemLanguage);

// Row editing: append keys to a row, drop its last `count` keys, exchange two keys wherever they are, and find a
// key (first match in row order; none gives row 0, position 0).
void add(std::vector<std::string>& row, const std::vector<std::string>& keys);
void remove(std::vector<std::string>& row, int count);
void swap(KeyboardRows& rows, const std::string& a, const std::string& b);
void find(const KeyboardRows& rows, const std::string& key, int& row, int& index);

// The language codes whose keyboards differ from the base one.
const std::vector<int>& keyboardLanguages();
// Every key of every language's keyboard types a character the sign can letter: otherwise throws ContentError
// naming the language and the key.
void checkKeyboardLettering(const LetterMeshes& letters);
