// The installed font families as both back-ends answer for them, over each back-end's
// layer::FamilyInstalled and LookUpDrawnFamily (its fonts.cpp).

#include "window_layer/fonts.h"

#include <map>

// Every control asks for its font when it is made, and a family that is not installed
// costs the window system a full search of its fonts on each question (with fontconfig
// about a millisecond, half of the start-up's own time): the answer for each name is kept
// for the process.
std::string InstalledFontFamily(const std::string& name) {
  static std::map<std::string, std::string> known;
  auto found = known.find(name);
  if (found == known.end()) found = known.emplace(name, layer::LookUpDrawnFamily(name)).first;
  return found->second;
}

std::string InstalledNarrowFamily(const std::string& family) {
  for (const char* suffix : {" Narrow", " Condensed"}) {
    const std::string variant = family + suffix;
    if (layer::FamilyInstalled(variant)) return variant;
  }
  return {};
}

std::vector<TFont> FittingFonts(const TFont& designed) {
  std::vector<TFont> fonts{designed};
  const int height = designed.Height > 0 ? designed.Height : 11;
  const std::string narrow = InstalledNarrowFamily(InstalledFontFamily(designed.Name));
  TFont smaller = designed;
  if (!narrow.empty()) {
    smaller.Name = narrow;
    for (smaller.Height = height; smaller.Height >= 6; --smaller.Height) fonts.push_back(smaller);
    smaller.Name = designed.Name;
  }
  for (smaller.Height = height - 1; smaller.Height >= 6; --smaller.Height) fonts.push_back(smaller);
  return fonts;
}
