#include "window_layer/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <map>

namespace {
// Whether the machine has a font of this family itself. The list of installed families,
// unlike QFontDatabase::hasFamily, asks fontconfig nothing for a name it lacks.
bool Installed(const QString& family) {
  static const QStringList families = QFontDatabase::families();
  return families.contains(family, Qt::CaseInsensitive);
}

std::string LookUpInstalledFontFamily(const std::string& name) {
  const QString family = QString::fromStdString(name);
  if (Installed(family)) return name;
  struct Substitute {
    const char* name;
    const char* family;
  };
  // clang-format off
  static const Substitute kSubstitutes[] = {
      {"MS Sans Serif", "Liberation Sans"},  {"Microsoft Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},          {"Tahoma", "DejaVu Sans"},
      {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
  };
  // clang-format on
  for (const Substitute& s : kSubstitutes) {
    if (name == s.name && Installed(QString::fromLatin1(s.family))) return s.family;
  }
  if (Installed(QStringLiteral("DejaVu Sans"))) return "DejaVu Sans";
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
}
}  // namespace

// Every control asks for its font when it is made, and a family that is not installed
// cost the font database a full fontconfig match on each question (about a millisecond,
// half of the start-up's own time): the answer for each name is kept for the process.
std::string InstalledFontFamily(const std::string& name) {
  static std::map<std::string, std::string> known;
  auto found = known.find(name);
  if (found == known.end()) found = known.emplace(name, LookUpInstalledFontFamily(name)).first;
  return found->second;
}

std::string InstalledNarrowFamily(const std::string& family) {
  for (const char* suffix : {" Narrow", " Condensed"}) {
    const std::string variant = family + suffix;
    if (Installed(QString::fromStdString(variant))) return variant;
  }
  return {};
}
