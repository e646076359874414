// Splitting description lines into words, shared by the layout and kit
// descriptions: words are separated by blanks; a quoted text is one word,
// in which a backslash escapes the next character, and it is kept with its
// leading quote, so an empty text stays a word; '#' starts a comment.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace formgen {

bool Tokenize(const std::string& line, std::vector<std::string>* words);

// A number in C notation (decimal, 0x hex), possibly negative.
bool ParseNumber(const std::string& word, int64_t* value);

inline bool IsQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }

// Calls `handle(words, lineNumber)` for every line that holds words; stops
// at the first line that it refuses, or that does not split.
template <class Handle>
bool ForEachStatement(const std::string& text, std::string* error, Handle handle) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::vector<std::string> words;
        if (!Tokenize(line, &words)) {
            *error = "line " + std::to_string(number) + ": unterminated text";
            return false;
        }
        if (!words.empty() && !handle(words, number)) return false;
    }
    return true;
}

}  // namespace formgen
