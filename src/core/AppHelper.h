#pragma once
// AppHelper: the app's identity derived from the current theme (app type,
// package name), the store-rating and mail links, and the confirmed exit.
// Class-wide operations for the main thread.

#include <string>

namespace core {

class AppHelper {
 public:
  // The theme's name in capitals: "YKS", "KPSS", "YDS", "NORMAL".
  static std::string GetAppType();
  // "com.pusulam." followed by the app type in lower case.
  static std::string GetPackageName();
  // Opens the store's rating page of the installed app.
  static void Vote();
  // Opens the mail composer for `mailAddress` with the subject "Pusulam <type>".
  static void SendMail(const std::string& mailAddress);
  // The link SendMail opens.
  static std::string MailLink(const std::string& mailAddress);
  // Escapes text for a URL query: space as "+", every other byte outside
  // A-Z a-z 0-9 - _ . ~ as "%" and two lower-case hex digits.
  static std::string EscapeURL(const std::string& text);

  static std::string ToLowerInvariant(std::string text);
  static std::string ToUpperInvariant(std::string text);
};

}  // namespace core
