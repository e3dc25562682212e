/*
 * Tests the reader of the small markup used in the views: b, font with colour and size, a with
 * href, img with "idx:N" sources, br and entities. MarkupToRichText writes Qt rich text, and each
 * span's style merges every format open at that point. MarkupToPlainText drops formats and images.
 * ParseMarkup gives the runs of text, image and break with their format, and the plain-text test
 * checks against them. Broken input turns into escaped text and never an error, as the rows for
 * cut-off tags, stray brackets, bad entities, deep nesting and random input show.
 */
#include "testmain.h"

#include "views/markup.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The rich text of image N.
QString img(int Index) {
    // The rich text always gives images a 16×16 size and closes the tag itself.
    return QStringLiteral("<img src=\"idx:%1\" width=\"16\" height=\"16\" align=\"middle\" />")
        .arg(Index);
}

} // namespace

class TestMarkup : public QObject {
    Q_OBJECT
private slots:
    void richText_data();
    void richText();
    void plainText_data();
    void plainText();
    void plainTextOptions();
    void runsCarryFormat();
    void colors_data();
    void colors();
    void imageNames_data();
    void imageNames();
    void escape();
    void deepNestingStaysLinear();
    void randomInputNeverBreaks();
};

// Each row pairs markup with the exact rich text expected.
void TestMarkup::richText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("rich");
    QTest::newRow("plain") << "plain"
                           << "plain";
    QTest::newRow("empty") << ""
                           << "";
    // Inside a run of blanks, the first stays a blank and the rest become &nbsp;, so "a   b" gives
    // "a &nbsp;&nbsp;b" and the rich text shows every blank.
    QTest::newRow("blanks keep their count") << "a  b   c"
                                             << "a &nbsp;b &nbsp;&nbsp;c";
    // A leading blank becomes &nbsp; as well; a line feed becomes a plain blank, since only br
    // breaks a line.
    QTest::newRow("leading blank") << " lead"
                                   << "&nbsp;lead";
    QTest::newRow("line feed is a blank") << "a\nb"
                                          << "a b";
    QTest::newRow("bold") << "<b>x</b>"
                          << "<span style=\"font-weight:700;\">x</span>";
    QTest::newRow("upper-case tags") << "<B>x</B>"
                                     << "<span style=\"font-weight:700;\">x</span>";
    QTest::newRow("colour") << "<font color=\"clRed\">x</font>"
                            << "<span style=\"color:#ff0000;\">x</span>";
    QTest::newRow("colour and size") << "<font color=\"clSilver\" size=\"6\">x</font>"
                                     << "<span style=\"color:#c0c0c0;font-size:6pt;\">x</span>";
    QTest::newRow("green") << "<font color=\"clGreen\">15.3.2026</font>"
                           << "<span style=\"color:#008000;\">15.3.2026</span>";
    // Nested fonts merge: the inner span carries the outer colour plus its own size, and once it
    // closes only the colour is left.
    QTest::newRow("nested fonts") << "<font color=\"clRed\"><font size=\"9\">x</font>y</font>"
                                  << "<span style=\"color:#ff0000;font-size:9pt;\">x</span>"
                                     "<span style=\"color:#ff0000;\">y</span>";
    QTest::newRow("image") << "<img src=\"idx:5\" align=\"middle\">" << img(5);
    // An image index outside the list, or a source without "idx:", drops the image but keeps the
    // text around it.
    QTest::newRow("image outside the list") << "a<img src=\"idx:99\" align=\"middle\">b"
                                            << "ab";
    QTest::newRow("image without idx") << "<img src=\"pic.png\">x"
                                       << "x";
    QTest::newRow("done box") << "<a href=\"done\"><img src=\"idx:6\" align=\"middle\"></a>"
                              << "<a href=\"done\">" + img(6) + "</a>";
    QTest::newRow("blank after image")
        << "<img src=\"idx:0\" align=\"middle\"> Name" << img(0) + "&nbsp;Name";
    QTest::newRow("line break") << "a<br>b"
                                << "a<br />b";
    QTest::newRow("closing br") << "a</br>b"
                                << "a<br />b";
    QTest::newRow("nbsp") << "&nbsp;x&nbsp;&nbsp;"
                          << "&nbsp;x&nbsp;&nbsp;";
    QTest::newRow("entities") << "1 &lt; 2 &amp;&amp; 3 &gt; &quot;0&quot;"
                              << "1 &lt; 2 &amp;&amp; 3 &gt; &quot;0&quot;";
    // Decimal and hex entities, with x or X, become the characters they name.
    QTest::newRow("numeric entities") << "&#269;&#x159;&#X10D;"
                                      << "\u010D\u0159\u010D";
    // An unknown name, a bare ampersand, an empty number, zero, a surrogate or a value that is too
    // large all stay as text, with the ampersand escaped.
    QTest::newRow("bad entities stay text") << "&bogus; & x &#; &#0; &#xD800; &#99999999;"
                                            << "&amp;bogus; &amp; x &amp;#; &amp;#0; "
                                               "&amp;#xD800; &amp;#99999999;";
    QTest::newRow("entity without semicolon") << "&lt 3"
                                              << "&amp;lt 3";
    QTest::newRow("unclosed bold") << "<b>x"
                                   << "<span style=\"font-weight:700;\">x</span>";
    // A "<" that does not start a tag stays text and is escaped.
    QTest::newRow("stray less-than") << "a < b <3 <> </>"
                                     << "a &lt; b &lt;3 &lt;&gt; &lt;/&gt;";
    // A tag with no closing ">" is text, escaped as a whole.
    QTest::newRow("tag cut off") << "x<font color=\"clRed\""
                                 << "x&lt;font color=&quot;clRed&quot;";
    QTest::newRow("unterminated quote") << "<a href=\"x>y"
                                        << "&lt;a href=&quot;x&gt;y";
    // The first "<" meets another "<" before any ">", so "<b" stays text; "<i>" is then an unknown
    // tag and is dropped, and the lone ">" is text.
    QTest::newRow("less-than inside a tag") << "<b<i>>x"
                                            << "&lt;b&gt;x";
    // Closing tags with nothing open to match are dropped.
    QTest::newRow("unmatched close") << "x</font>y</a></b>"
                                     << "xy";
    QTest::newRow("unknown tags dropped") << "<i>x</i><script>y</script><p>z"
                                          << "xyz";
    // When tags cross, </b> removes only the bold, and the red goes on into y.
    QTest::newRow("crossed tags") << "<b><font color=\"clRed\">x</b>y</font>"
                                  << "<span style=\"color:#ff0000;font-weight:700;\">x</span>"
                                     "<span style=\"color:#ff0000;\">y</span>";
    // A size too large is clamped to 96, while a size of more than six digits, zero, or a value
    // that is not a plain number drops the size.
    QTest::newRow("huge size clamped") << "<font size=\"99999\">x</font>"
                                       << "<span style=\"font-size:96pt;\">x</span>";
    QTest::newRow("size too long ignored") << "<font size=\"1234567\">x</font>"
                                           << "x";
    QTest::newRow("size zero ignored") << "<font size=\"0\">x</font>"
                                       << "x";
    QTest::newRow("size not a number") << "<font size=\"+2\">x</font><font size=\"big\">y</font>"
                                       << "xy";
    QTest::newRow("unknown colour") << "<font color=\"clPink\">x</font>"
                                    << "x";
    // Besides the named colours, #rrggbb is taken as it stands; names outside the table drop the
    // colour.
    QTest::newRow("hex colour") << "<font color=\"#123456\">x</font>"
                                << "<span style=\"color:#123456;\">x</span>";
    // Attribute values without quotes are read up to the next blank or ">".
    QTest::newRow("unquoted attributes") << "<font color=clRed size=8>x</font>"
                                         << "<span style=\"color:#ff0000;font-size:8pt;\">x"
                                            "</span>";
    // A value in single quotes can hold double quotes; the output puts it in double quotes again,
    // with each double quote as &quot;.
    QTest::newRow("single quotes") << "<a href='say \"hi\"'>x</a>"
                                   << "<a href=\"say &quot;hi&quot;\">x</a>";
    QTest::newRow("entity in href") << "<a href=\"a&amp;b\">x</a>"
                                    << "<a href=\"a&amp;b\">x</a>";
    // Anchors do not nest: opening the second one closes the first, and the closing </a> after it
    // leaves z outside any anchor.
    QTest::newRow("anchors do not nest") << "<a href=\"1\">x<a href=\"2\">y</a>z</a>"
                                         << "<a href=\"1\">x</a><a href=\"2\">y</a>z";
    // An anchor without href is dropped, though its text is kept.
    QTest::newRow("anchor without href") << "<a>x</a>"
                                         << "x";
    QTest::newRow("tag cloud, active tag with count")
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>"
           "&nbsp;(3)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        << "<a href=\"home\"><span style=\"color:#ff0000;font-size:12pt;\">home</span></a>"
           "&nbsp;(3)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    QTest::newRow("tag cloud, other tag")
        << "<a href=\"work\"><font  size=\"11\">work</font></a>&nbsp;&nbsp;&nbsp;"
        << "<a href=\"work\"><span style=\"font-size:11pt;\">work</span></a>"
           "&nbsp;&nbsp;&nbsp;";
    // In "a<b" the "<" meets the "<" of "</font>" before any ">", so it stays text and is escaped
    // in both href and text.
    QTest::newRow("tag name with markup characters")
        << "<a href=\"a<b\"><font size=\"8\">a<b</font></a>"
        << "<a href=\"a&lt;b\"><span style=\"font-size:8pt;\">a&lt;b</span></a>";
    // An outline node: the blank after the image becomes &nbsp;, single blanks between spans stay,
    // and ten trailing blanks become one blank and nine &nbsp;.
    QTest::newRow("outline node")
        << "<img src=\"idx:0\" align=\"middle\"> <font color=\"clBlack\">Call Bob</font> "
           "<font size=\"6\">*</font>          "
        << img(0) + "&nbsp;<span style=\"color:#000000;\">Call Bob</span> "
                    "<span style=\"font-size:6pt;\">*</span> "
                    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    QTest::newRow("text markup characters escaped") << "Tom > Jerry \"quoted\""
                                                    << "Tom &gt; Jerry &quot;quoted&quot;";
}

// Compares the whole rich text, so any change in style order or escaping shows up.
void TestMarkup::richText() {
    QFETCH(QString, markup);
    QFETCH(QString, rich);
    QCOMPARE(MarkupToRichText(markup), rich);
}

// Each row pairs markup with the plain text expected.
void TestMarkup::plainText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain") << "Call Bob"
                           << "Call Bob";
    // The image goes but the blank after it stays.
    QTest::newRow("images dropped") << "<img src=\"idx:0\" align=\"middle\"> Call Bob"
                                    << " Call Bob";
    QTest::newRow("nbsp as blank") << "&nbsp;&nbsp;x"
                                   << "  x";
    QTest::newRow("line break") << "a<br>b"
                                << "a\nb";
    QTest::newRow("entities") << "&lt;b&gt; &amp; &quot;q&quot; &#269;"
                              << "<b> & \"q\" \u010D";
    QTest::newRow("formatting removed")
        << "<font color=\"clRed\">12.3.2026</font> <img src=\"idx:8\" align=\"middle\">"
        << "12.3.2026 ";
    QTest::newRow("tag cloud line")
        << "<a href=\"home\"><font color=\"clRed\" size=\"12\">home</font></a>"
           "&nbsp;(3)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        << "home (3)     ";
    QTest::newRow("stray less-than") << "a < b"
                                     << "a < b";
    QTest::newRow("unknown tags") << "<script>x</script>"
                                  << "x";
    // Plain text keeps runs of blanks and line feeds as they are, unlike the rich text.
    QTest::newRow("blanks kept") << "a   b\n"
                                 << "a   b\n";
    QTest::newRow("malformed") << "<a href=\"x\"><b>y"
                               << "y";
    // A literal no-break space and &#xA0; both become blanks, and a bare ampersand stays.
    QTest::newRow("bare ampersand, literal no-break space") << "a & b\u00A0c &#xA0;d"
                                                            << "a & b c  d";
    // An unterminated tag stays as written, not escaped, since plain text needs no escaping.
    QTest::newRow("unterminated tag") << "x <font color=\"clRed\""
                                      << "x <font color=\"clRed\"";
}

// After the direct check, the plain text is rebuilt from the runs: a break gives a line feed, a
// text run gives its text with U+00A0 as a blank, and an image gives nothing.
void TestMarkup::plainText() {
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QCOMPARE(MarkupToPlainText(markup), plain);
    // The plain text is what the parsed runs say, formats aside.
    QString fromRuns;
    for (const TMarkupRun& run : ParseMarkup(markup))
        fromRuns += run.Kind == TMarkupRun::rkBreak  ? QStringLiteral("\n")
                    : run.Kind == TMarkupRun::rkText ? QString(run.Text).replace(QChar(0xA0), u' ')
                                                     : QString();
    QCOMPARE(fromRuns, plain);
}

// DefaultImageTexts gives the images of idx:5, 6 and 7 the texts "[ ]", "[x]" and "*"; images with
// no text in the map are still dropped.
void TestMarkup::plainTextOptions() {
    TPlainTextOptions options;
    options.ImageTexts = DefaultImageTexts();
    QCOMPARE(
        MarkupToPlainText("<a href=\"done\"><img src=\"idx:5\" align=\"middle\"></a>", options),
        QStringLiteral("[ ]"));
    QCOMPARE(
        MarkupToPlainText("<a href=\"done\"><img src=\"idx:6\" align=\"middle\"></a>", options),
        QStringLiteral("[x]"));
    QCOMPARE(MarkupToPlainText("<img src=\"idx:7\" align=\"middle\">", options),
             QStringLiteral("*"));
    // Images without a text are still dropped.
    QCOMPARE(MarkupToPlainText("<img src=\"idx:0\" align=\"middle\"> Task", options),
             QStringLiteral(" Task"));
    // LineBreak replaces the line feed written for each br.
    options.LineBreak = QStringLiteral(" | ");
    QCOMPARE(MarkupToPlainText("a<br>b", options), QStringLiteral("a | b"));
}

// The b element wraps both the image and y, so both are bold and carry the href. The break after
// </a> has none, and z has no format.
void TestMarkup::runsCarryFormat() {
    const auto runs = ParseMarkup("x<a href=\"done\"><b><img src=\"idx:6\" align=\"middle\">"
                                  "<font color=\"clGreen\" size=\"10\">y</font></b></a><br>z");
    // Five runs: x, the image, y, the break and z.
    QCOMPARE(int(runs.size()), 5);
    QCOMPARE(runs[0].Kind, TMarkupRun::rkText);
    QCOMPARE(runs[0].Text, QStringLiteral("x"));
    QVERIFY(runs[0].Href.isEmpty());
    QCOMPARE(runs[1].Kind, TMarkupRun::rkImage);
    QCOMPARE(runs[1].ImageIndex, 6);
    QCOMPARE(runs[1].Href, QStringLiteral("done"));
    QVERIFY(runs[1].Bold);
    QCOMPARE(runs[2].Text, QStringLiteral("y"));
    QCOMPARE(runs[2].Color, QColor(0, 128, 0));
    QCOMPARE(runs[2].PointSize, 10);
    QVERIFY(runs[2].Bold);
    QCOMPARE(runs[2].Href, QStringLiteral("done"));
    QCOMPARE(runs[3].Kind, TMarkupRun::rkBreak);
    QVERIFY(runs[3].Href.isEmpty());
    QCOMPARE(runs[4].Text, QStringLiteral("z"));
    QVERIFY(!runs[4].Bold);
    QVERIFY(!runs[4].Color.isValid());
}

// Each row is a colour name and the QColor expected, with an invalid QColor meaning no colour.
void TestMarkup::colors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("clRed") << "clRed" << QColor(255, 0, 0);
    QTest::newRow("clGreen") << "clGreen" << QColor(0, 128, 0);
    QTest::newRow("clBlack") << "clBlack" << QColor(0, 0, 0);
    QTest::newRow("clSilver") << "clSilver" << QColor(192, 192, 192);
    QTest::newRow("clBlue") << "clBlue" << QColor(0, 0, 255);
    QTest::newRow("clNavy") << "clNavy" << QColor(0, 0, 128);
    QTest::newRow("clGray") << "clGray" << QColor(128, 128, 128);
    // Named colours match in any letter case, and hex digits may be either case.
    QTest::newRow("letter case ignored") << "CLRED" << QColor(255, 0, 0);
    QTest::newRow("hex") << "#0a0B0c" << QColor(10, 11, 12);
    QTest::newRow("unknown") << "clPink" << QColor();
    // HTML names such as red are not accepted; only the names of the table are.
    QTest::newRow("html name not accepted") << "red" << QColor();
    QTest::newRow("bad hex") << "#12345g" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void TestMarkup::colors() {
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(MarkupColor(name), color);
}

// The "idx:" prefix matches in any case; anything but plain digits gives -1, as does a number of
// 11 digits.
void TestMarkup::imageNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("idx:0") << "idx:0" << 0;
    QTest::newRow("idx:23") << "idx:23" << 23;
    QTest::newRow("upper case") << "IDX:7" << 7;
    QTest::newRow("no number") << "idx:" << -1;
    QTest::newRow("negative") << "idx:-1" << -1;
    QTest::newRow("not a number") << "idx:x1" << -1;
    QTest::newRow("other scheme") << "file:3" << -1;
    QTest::newRow("too long") << "idx:12345678901" << -1;
}

// For each valid index, MarkupImageName must round-trip through MarkupImageIndex.
void TestMarkup::imageNames() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(MarkupImageIndex(name), index);
    if (index >= 0)
        QCOMPARE(MarkupImageIndex(MarkupImageName(index)), index);
}

// EscapeMarkup escapes &, <, > and "; reading the result back as plain text or as an href gives
// the name again.
void TestMarkup::escape() {
    const QString name = QStringLiteral("R&D <team> \"A\"");
    const QString escaped = EscapeMarkup(name);
    QCOMPARE(escaped, QStringLiteral("R&amp;D &lt;team&gt; &quot;A&quot;"));
    QCOMPARE(MarkupToPlainText(escaped), name);
    QCOMPARE(MarkupToPlainText("<a href=\"" + escaped + "\">x</a>"), QStringLiteral("x"));
    QCOMPARE(ParseMarkup("<a href=\"" + escaped + "\">x</a>").front().Href, name);
}

void TestMarkup::deepNestingStaysLinear() {
    // Far more open elements than any real text; the reader must neither crash nor slow down
    // quadratically.
    QString markup;
    // Opens 50000 b and font pairs and closes them crosswise; the result is a single span with
    // both formats.
    for (int i = 0; i < 50000; ++i)
        markup += QStringLiteral("<b><font color=\"clRed\">");
    markup += QStringLiteral("x");
    for (int i = 0; i < 50000; ++i)
        markup += QStringLiteral("</b></font>");
    QCOMPARE(MarkupToPlainText(markup), QStringLiteral("x"));
    QCOMPARE(MarkupToRichText(markup),
             QStringLiteral("<span style=\"color:#ff0000;font-weight:700;\">x</span>"));
}

// Joins random pieces into broken markup and checks both outputs for every input.
void TestMarkup::randomInputNeverBreaks() {
    // The pieces include a lone high surrogate, so broken UTF-16 is fed in as well.
    const QStringList pieces = {"<",
                                ">",
                                "/",
                                "\"",
                                "'",
                                "=",
                                "&",
                                ";",
                                "#",
                                "x",
                                " ",
                                "\n",
                                "b",
                                "a",
                                "font",
                                "img",
                                "href",
                                "src",
                                "idx:",
                                "color",
                                "size",
                                "clRed",
                                "9",
                                "99999",
                                "&nbsp;",
                                "&#",
                                "<br>",
                                "<b>",
                                "</b>",
                                "<a href=\"",
                                "</a>",
                                "<font size=\"",
                                "</font>",
                                "\u010D",
                                QString(QChar(0xD83D))};
    // A fixed seed gives every run the same 3000 inputs, so a failure repeats.
    QRandomGenerator random(20260315);
    for (int round = 0; round < 3000; ++round) {
        QString markup;
        // Between 1 and 39 pieces per input, since the upper bound is excluded.
        const int count = random.bounded(1, 40);
        for (int i = 0; i < count; ++i)
            markup += pieces[random.bounded(int(pieces.size()))];
        const QString plain = MarkupToPlainText(markup);
        const QString rich = MarkupToRichText(markup);
        // Whatever the input, the rich text is balanced.
        QCOMPARE(rich.count(QStringLiteral("<span")), rich.count(QStringLiteral("</span>")));
        QCOMPARE(rich.count(QStringLiteral("<a ")), rich.count(QStringLiteral("</a>")));
        // Plain text stays within three times the length of the markup.
        QVERIFY(plain.size() <= markup.size() * 3);
    }
}

ORV_TEST_CLASS(TestMarkup)
#include "markup_test.moc"
