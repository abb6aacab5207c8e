#include "window_layer/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {
// Whether the machine has a font of this family itself. The list of installed families,
// unlike QFontDatabase::hasFamily, asks fontconfig nothing for a name it lacks.
bool Installed(const QString& family) {
  static const QStringList families = QFontDatabase::families();
  return families.contains(family, Qt::CaseInsensitive);
}
}  // namespace

bool layer::FamilyInstalled(const std::string& family) { return Installed(QString::fromStdString(family)); }

std::string layer::LookUpDrawnFamily(const std::string& name) {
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
