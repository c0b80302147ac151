/*
 * Derives names and links from the current theme and opens them through the platform's link
 * opener. Casing and escaping work byte by byte without a locale, so the results are the same on
 * every device. The quit check stands apart and only asks the components of an object tree.
 */
#include "core/AppHelper.h"

#include "core/AppTheme.h"
#include "platform/LinkOpener.h"
#include "platform/Platform.h"

namespace core {

// Theme names are ASCII, so the culture-independent casing is the ASCII one:
// no locale may turn "i" into a dotted capital.
std::string AppHelper::ToLowerInvariant(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string AppHelper::ToUpperInvariant(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string AppHelper::GetAppType() {
  return ToUpperInvariant(ToLowerInvariant(std::string(ThemeName(AppTheme::Get()))));
}

std::string AppHelper::GetPackageName() {
  return "com.pusulam." + ToLowerInvariant(GetAppType());
}

void AppHelper::Vote() {
  platform::Platform::links().Open("market://details?id=" + GetPackageName());
}

// Works on bytes, so a UTF-8 letter gives one escape for each byte: "ç" becomes "%c3%a7", and "a
// b" becomes "a+b".
std::string AppHelper::EscapeURL(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  // Must be unsigned: a negative char would make c >> 4 negative and index before kHex.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      escaped += static_cast<char>(c);
    } else if (c == ' ') {
      escaped += '+';
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  return escaped;
}

std::string AppHelper::MailLink(const std::string& mailAddress) {
  return "mailto:" + mailAddress + "?subject=" + EscapeURL("Pusulam " + GetAppType());
}

// An object without any QuitPreparation part counts as ready. After the first part that is not
// ready, the && keeps later ones from being asked.
bool AppHelper::AllReadyToQuit(engine::GameObject& object) {
  bool ready = true;
  object.Walk([&ready](engine::GameObject& o) {
    for (const auto& c : o.components()) {
      if (auto* part = dynamic_cast<const QuitPreparation*>(c.get()))
        ready = ready && part->IsReadyToQuit();
    }
  });
  return ready;
}

void AppHelper::SendMail(const std::string& mailAddress) {
  platform::Platform::links().Open(MailLink(mailAddress));
}

}  // namespace core
