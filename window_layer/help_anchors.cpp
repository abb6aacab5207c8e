/*
 * Turns a context number or keyword into an anchor name and returns it only if the help text holds
 * it.
 */
#include "window_layer/help_anchors.h"

#include "core/cp1251.h"

namespace {

bool HasAnchor(const std::string& helpText, const std::string& anchor) {
  // The closing quote is part of the search, so "context-1" is not found in name="context-12".
  return helpText.find("name=\"" + anchor + "\"") != std::string::npos ||
         helpText.find("id=\"" + anchor + "\"") != std::string::npos;
}

}  // namespace

std::string HelpAnchorForContext(const std::string& helpText, int context) {
  const std::string anchor = "context-" + std::to_string(context);
  return HasAnchor(helpText, anchor) ? anchor : std::string();
}

std::string HelpAnchorForKeyword(const std::string& helpText, const std::string& keywordCp1251) {
  const std::string anchor = "keyword-" + Cp1251ToUtf8(keywordCp1251);
  return HasAnchor(helpText, anchor) ? anchor : std::string();
}
