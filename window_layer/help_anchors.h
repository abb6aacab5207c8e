#pragma once
// Where a request for a help context or keyword lands in the help text (the help file is
// HTML: a topic is an anchor "context-N" or "keyword-WORD"), the same for both back-ends
// of the help window.

#include <string>

// The anchor that a request for a context or keyword opens in the help text, empty for
// the contents (also for tests of the shipped help).
std::string HelpAnchorForContext(const std::string& helpText, int context);
std::string HelpAnchorForKeyword(const std::string& helpText, const std::string& keywordCp1251);
