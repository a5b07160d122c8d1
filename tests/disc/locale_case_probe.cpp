// Run by locale_case.sh on a disc's own Qt and ICU: Qt maps case by locale through ICU, and the
// disc's ICU is cut down. Prints each mapping that is wrong; status 1 when there is one.
#include <QLocale>
#include <QString>

#include <cstdio>

namespace {

struct Case {
  const char *what;
  QString got, want;
};

}  // namespace

int main() {
  const QLocale turkish(QLocale::Turkish, QLocale::Turkey), english(QLocale::English);
  // Started with LANG=tr_TR.UTF-8.
  const QLocale system = QLocale::system();
  const Case cases[] = {
      {"Turkish upper case", turkish.toUpper(u"iışğüöç"_qs), u"İIŞĞÜÖÇ"_qs},
      {"Turkish lower case", turkish.toLower(u"IİŞĞÜÖÇ"_qs), u"ıişğüöç"_qs},
      {"English upper case", english.toUpper(u"iı"_qs), u"II"_qs},
      {"English lower case", english.toLower(u"Iİ"_qs), u"ii\u0307"_qs},
      {"the system's (tr_TR) upper case", system.toUpper(u"i"_qs), u"İ"_qs},
  };
  int wrong = 0;
  for (const Case &c : cases) {
    if (c.got == c.want) continue;
    std::printf("%s: %s, not %s\n", c.what, qPrintable(c.got), qPrintable(c.want));
    ++wrong;
  }
  return wrong == 0 ? 0 : 1;
}
