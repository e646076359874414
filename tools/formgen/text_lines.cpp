/*
 * Splits a line in one left-to-right scan and converts whole words to numbers.
 */
#include "text_lines.h"

#include <cstdlib>

namespace formgen {

bool Tokenize(const std::string& line, std::vector<std::string>* words) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;
        if (c == '"') {
            std::string word = "\"";
            for (++i;; ++i) {
                if (i >= line.size()) return false;
                // Taken before the quote test, so \" adds a quote instead of ending the text.
                if (line[i] == '\\' && i + 1 < line.size()) { word += line[++i]; continue; }
                if (line[i] == '"') { ++i; break; }
                word += line[i];
            }
            words->push_back(word);
            continue;
        }
        // A '#' also ends a bare word: 12#x gives 12, then the next pass stops.
        const size_t end = line.find_first_of(" \t\r#", i);
        words->push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return true;
}

bool ParseNumber(const std::string& word, int64_t* value) {
    // Without the empty test, an empty word would pass the end check below as 0.
    if (word.empty() || IsQuoted(word)) return false;
    char* end = nullptr;
    *value = std::strtoll(word.c_str(), &end, 0);
    return end && *end == '\0';
}

}  // namespace formgen
