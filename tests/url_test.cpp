#include "url.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"

namespace {

std::wstring Text(const CString& text) {
  return std::wstring(text.View());
}

}  // namespace

TEST(UrlComponentsTest, AnAddressIsKeptInItsParts) {
  const UrlComponents url(L"HTTPS://me:secret@Example.com/a b?x=1#f");
  EXPECT_TRUE(url.Valid() && url.Secure());
  EXPECT_EQ(Text(url.Host() + L"|" + url.Path() + L"|" + url.Query() + L"|" + url.FullPath()),
            L"Example.com|/a b|?x=1#f|/a b?x=1#f");
  EXPECT_EQ(url.Scheme() * 1000 + url.Port(), 2443);
  for (const wchar_t* text : {L"ftp://example.com/", L"", static_cast<const wchar_t*>(nullptr)}) {
    const UrlComponents none(text);
    EXPECT_FALSE(none.Valid() || none.Secure());
    EXPECT_EQ(none.Host() + none.FullPath(), L"");
    EXPECT_EQ(none.Scheme() + none.Port(), 0);
  }
}

TEST(UrlEncodeTest, SingleCharactersAndPairsAreThoseOfTheRealConversions) {
  for (const auto& row : GoldenTable("url_encode.tsv")) {
    const CString text(row.Wide("text").value());
    ExpectAnswer(row, Spelled(Text(row["function"] == "Encode" ? CURLEncode::Encode(text, 1)
                                                               : CURLEncode::Decode(text))));
  }
}

TEST(UrlEncodeTest, TextsAreEncodedByTheirKindsOfCharacters) {
  const struct {
    const wchar_t *text, *encoded, *withReserved;
  } rows[] = {
      {L"a b", L"a%20b", L"a%20b"},
      {L"x=1&y=2", L"x=1&y=2", L"x%3D1%26y%3D2"},
      {L"100%", L"100%25", L"100%25"},
      {L"AZaz09", L"AZaz09", L"AZaz09"},
      {L"$&+,./:;=?@-_!*()'", L"$&+,./:;=?@-_!*()'",
       L"%24%26%2B%2C%2E%2F%3A%3B%3D%3F%40%2D%5F%21%2A%28%29%27"},
      {L"\"<>#{}|\\^~[]`", L"%22%3C%3E%23%7B%7D%7C%5C%5E%7E%5B%5D%60",
       L"%22%3C%3E%23%7B%7D%7C%5C%5E%7E%5B%5D%60"},
      {L"\x01\x1F\x7F\u00E9\u0645", L"%01%1F%7F%C3%A9%D9%85", L"%01%1F%7F%C3%A9%D9%85"},
      {L"\u20AC\u20AC", L"%00%00%00%00", L"%00%00%00%00"},  // kept
      {L"\U0001F600", L"%00%00%00%00", L"%00%00%00%00"},    // one element on one system, two on the other
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CURLEncode::Encode(row.text, 0), row.encoded) << row.text;
    EXPECT_EQ(CURLEncode::Encode(row.text, -1), row.withReserved) << row.text;
  }
  EXPECT_EQ(CURLEncode::Encode(CString(std::wstring(1, L'\0')), 0), L"%00%00");
}

TEST(UrlEncodeTest, LongTextsAreWholeWhereverTheirCharactersFall) {
  for (std::size_t shift = 0; shift < 12; ++shift) {
    std::wstring text(shift, L'a'), encoded = text;
    for (int i = 0; i < 300; ++i) text += L"\u0645 ", encoded += L"%D9%85%20";
    EXPECT_EQ(Text(CURLEncode::Encode(CString(text), 0)), encoded);
    EXPECT_EQ(Text(CURLEncode::Decode(CString(encoded))), text);
  }
}

TEST(UrlEncodeTest, TextsAreDecodedMoreNarrowlyThanEncoded) {
  using namespace std::string_literals;
  const std::pair<std::wstring, std::wstring> rows[] = {
      {L"a%20b", L"a b"},
      {L"%d9%85%D9%85", L"\u0645\u0645"},
      {L"%41", L"%41"},        // kept: neither unsafe nor reserved
      {L"100%25", L"100%25"},  // kept
      {L"%", L"%"},
      {L"%G1%2", L"%G1%2"},
      {L"%\u0664\u0661%FF1", L"%\u0664\u0661%FF1"},
      {L"%1F|%1E|%7F|%00|", L"%1F|\x1E|\x7F|\0|"s},
      {L"%41%42x", L"\0x"s},  // kept
      {L"%25%C3%A9", L"\0%A9"s},
      {L"%E2%82%AC", L"\uFFFD%AC"},
      {L"%%20%2%20", L"% %2 "},
      {L"%24%26%7C%27", L"$&|'"},
  };
  for (const auto& [text, decoded] : rows)
    EXPECT_EQ(Text(CURLEncode::Decode(CString(text))), decoded) << text;
}
