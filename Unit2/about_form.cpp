#include "Unit2/about_form.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/failures.h"
#include "program_settings.h"
#include "window_layer/shell.h"
#include "window_layer/text.h"

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm() : TForm("AboutForm") {
  AboutForm = this;
  SetCaption("О программе"_cp);
  // A fixed single border with the system menu and its close button only.
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons(biSystemMenu);
  SetClientSize(193, 144);
  SetColor(clYellow);
  SetFont(TFont{"MS Sans Serif", 13, false, false, clActiveCaption});
  SetAlphaBlendValue(240);
  Layout();
}

// The designed layout, in client pixels (left, top, width, height). Every label sizes
// itself to its text; the controls were made before the form got its font, so each
// one is given its font here.
void TAboutForm::Layout() {
  const TFont dialogFont = Font();
  const TFont plain{"MS Sans Serif", 13, false, false, clWindowText};

  Label1.SetBounds(44, 0, 106, 23);
  Label1.SetFont(TFont{"Times New Roman", 20, true, true, clNavy});
  Label1.SetCaption("Зелмарин"_cp);

  Label2.SetBounds(66, 24, 67, 16);
  Label2.SetFont(dialogFont);
  Label2.SetCaption("Версия 1.4"_cp);

  Label7.SetBounds(68, 41, 62, 16);
  Label7.SetFont(TFont{"MS Sans Serif", 13, false, false, clRed});
  Label7.SetCaption("27.06.2004");

  Label5.SetBounds(8, 80, 40, 16);
  Label5.SetFont(plain);
  Label5.SetCaption("e-mail:");

  Label6.SetBounds(53, 80, 133, 16);
  Label6.SetFont(dialogFont);
  Label6.SetCursor(TCursor::crHandPoint);
  Label6.SetCaption(DeveloperContact);
  Label6.OnClick = Handler(this, &TAboutForm::Label6Click);

  Label4.SetBounds(30, 99, 140, 16);
  Label4.SetFont(TFont{"MS Sans Serif", 13, false, false, clNavy});
  Label4.SetCaption("Домашняя страничка:"_cp);

  Label3.SetBounds(25, 114, 151, 16);
  Label3.SetFont(TFont{"MS Sans Serif", 13, false, false, clBlue});
  Label3.SetColor(clYellow);
  Label3.SetTransparent(false);
  Label3.SetCursor(TCursor::crHandPoint);
  Label3.SetCaption(HomePageUrl);
  Label3.OnClick = Handler(this, &TAboutForm::Label3Click);
}

// The request belongs to the application, not to the dialog: no owner form.
void TAboutForm::Label3Click(TObject*) { ShellExecute(nullptr, "open", HomePageUrl, "", "", SW_HIDE); }

void TAboutForm::Label6Click(TObject*) { ShellExecute(nullptr, "open", "mailto:" + DeveloperContact, "", "", SW_HIDE); }

void TKeptInsideLabel::FormShowing() {
  if (designedLeft_ < 0) designedLeft_ = Left();
  const int leftmost = after_ != nullptr ? after_->Left() + after_->Width() + gap_ : margin_;
  const int right = OwnerForm()->ClientWidth() - margin_;
  SetMaxWidth(std::max(1, right - leftmost));
  TLabel::FormShowing();
  int left = std::max(designedLeft_, leftmost);
  if (left + Width() > right) left = std::max(leftmost, right - Width());
  if (left != Left()) SetLeft(left);
}

int CentredOrigin(int ownerOrigin, int ownerExtent, int extent) {
  const long double centred = static_cast<long double>(ownerOrigin) + static_cast<long double>(ownerExtent) / 2 -
                              static_cast<long double>(extent) / 2;
  // The operands are 32-bit, so the sum is exact and well inside the 64-bit range; the
  // conversion truncates toward zero.
  const auto truncated = static_cast<std::int64_t>(centred);
  if (truncated < std::numeric_limits<std::int32_t>::min() || truncated > std::numeric_limits<std::int32_t>::max()) {
    throw ERangeCheckError();
  }
  return static_cast<int>(truncated);
}
