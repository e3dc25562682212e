/*
 * Checks the GUID text parsers. TryStringToGUID accepts the braced, hyphenated form of 32 hex
 * digits in either letter case. For each rejected variant it clears its success flag and returns a
 * null id. StringToGUID throws EOrvError with a message quoting the rejected text. Accepted text
 * must also round-trip through GUIDToString and give the same id that QUuid reads.
 */
#include "testmain.h"

#include "model/guid.h"
#include "platform/errors.h"

#include <QTest>

class TestGuid : public QObject {
    Q_OBJECT
private slots:
    void registryFormOnly_data();
    void registryFormOnly();
    void strictParseThrows();
};

void TestGuid::registryFormOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("upper case") << "{79D15CE4-949B-4CE5-A9AD-80A7103FC958}" << true;
    QTest::newRow("lower case") << "{79d15ce4-949b-4ce5-a9ad-80a7103fc958}" << true;
    QTest::newRow("no braces") << "79D15CE4-949B-4CE5-A9AD-80A7103FC958" << false;
    QTest::newRow("hyphen moved") << "{79D15CE4949B-4CE5-A9AD-80A7103FC9-58}" << false;
    QTest::newRow("not hex") << "{79D15CE4-949B-4CE5-A9AD-80A7103FC95G}" << false;
    QTest::newRow("too short") << "{79D15CE4-949B-4CE5-A9AD-80A7103FC95}" << false;
    // The last digit is a decimal digit from another script, so only ASCII 0-9 and A-F count as
    // hex digits.
    QTest::newRow("other digits") << "{79D15CE4-949B-4CE5-A9AD-80A7103FC95\u0661}" << false;
    QTest::newRow("empty") << "" << false;
}

void TestGuid::registryFormOnly() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Starting ok at the opposite of the expected answer proves the parser writes the flag on
    // success and on failure alike.
    bool ok = !valid;
    const TGUID id = TryStringToGUID(text, &ok);
    QCOMPARE(ok, valid);
    if (valid) {
        // Valid text reads back in upper case, whatever case it came in.
        QCOMPARE(GUIDToString(id), text.toUpper());
        QCOMPARE(id, QUuid::fromString(text)); // the same identity Qt reads
    } else {
        QVERIFY(id.isNull());
    }
}

void TestGuid::strictParseThrows() {
    QVERIFY_THROWS_EXCEPTION(EOrvError, StringToGUID(u"{nope}"));
    try {
        StringToGUID(u"{nope}");
    } catch (const EOrvError& e) {
        QCOMPARE(e.Message(), QStringLiteral("'{nope}' is not a valid GUID value"));
    }
}

ORV_TEST_CLASS(TestGuid)
#include "guid_test.moc"
