/*
 * Checks the update-check helpers and the machine identifier. SplitUpdateAnswer cuts a server
 * reply into fields, IsNewerVersion compares a server version with the running one, and
 * ParseUpdateAnswer combines the two into an outcome and a version. MachineIdFromFacts turns four
 * facts into 32 hex digits. ReadMachineFacts collects those facts from a proc and sys tree below a
 * given root, and the tests build that tree in temporary folders. GetMachineId gives the id of the
 * machine the tests run on.
 */
#include "testenv.h"
#include "testmain.h"

#include "platform/machineid.h"
#include "platform/updateanswer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestUpdateAnswer : public QObject {
    Q_OBJECT
private slots:
    void splitFields_data();
    void splitFields();
    void newerVersion_data();
    void newerVersion();
    void outcome_data();
    void outcome();
};

void TestUpdateAnswer::splitFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // Blanks, line ends, tabs and NUL all separate fields, and any run of them at the start is
    // skipped, so text made only of them yields no fields.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blanks only") << " \r\n\t " << QStringList();
    QTest::newRow("two fields") << "ORVT;2.0.0" << QStringList{"ORVT", "2.0.0"};
    QTest::newRow("blank separates") << "ORVT 9.9.9" << QStringList{"ORVT", "9.9.9"};
    QTest::newRow("line end separates") << "ORVT\r\n9.9.9\r\n" << QStringList{"ORVT", "9.9.9"};
    QTest::newRow("leading blanks") << "  \n ORVT;1.0.0" << QStringList{"ORVT", "1.0.0"};
    // Blanks around a semicolon are dropped, so ORVT ; 1.0.0 ;x gives three clean fields.
    QTest::newRow("blanks around ;") << "ORVT ; 1.0.0 ;x" << QStringList{"ORVT", "1.0.0", "x"};
    // Two semicolons in a row give an empty field, and a trailing semicolon gives an empty last
    // field.
    QTest::newRow("empty middle field") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("final ;") << "ORVT;" << QStringList{"ORVT", ""};
    // A field that opens with a quote runs to the closing quote and keeps blanks and semicolons; a
    // doubled quote inside it stands for one quote character.
    QTest::newRow("quoted") << "\"OR VT\";\"2;0\"" << QStringList{"OR VT", "2;0"};
    QTest::newRow("doubled quote") << "\"a\"\"b\";c" << QStringList{"a\"b", "c"};
    // Text after a closing quote starts a new field, an unclosed quote runs to the end of the
    // text, and a quote that is not at the start of a field is an ordinary character.
    QTest::newRow("quote ends field") << "\"ab\"cd;e" << QStringList{"ab", "cd", "e"};
    QTest::newRow("unclosed quote") << "\"ab;cd" << QStringList{"ab;cd"};
    QTest::newRow("quote inside") << "a\"b;c" << QStringList{"a\"b", "c"};
    QTest::newRow("NUL is a blank")
        << QString::fromLatin1("ORVT\0001.0", 8) << QStringList{"ORVT", "1.0"};
}

void TestUpdateAnswer::splitFields() {
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitUpdateAnswer(text), fields);
}

void TestUpdateAnswer::newerVersion_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("newer");
    // Versions are major.minor.release and are compared as numbers, major first; a later part is
    // read only when all earlier parts are equal.
    QTest::newRow("greater release") << "2.0.1"
                                     << "2.0.0" << true;
    QTest::newRow("same") << "1.9.9"
                          << "1.9.9" << false;
    QTest::newRow("older") << "1.9.8"
                           << "1.9.9" << false;
    QTest::newRow("major decides") << "2.0.0"
                                   << "1.9.9" << true;
    // 1.10.0 beats 1.9.5 because 10 > 9 as a number, even though it sorts before it as text.
    QTest::newRow("numbers, not text") << "1.10.0"
                                       << "1.9.5" << true;
    QTest::newRow("older minor") << "1.8.99"
                                 << "1.9.5" << false;
    QTest::newRow("major only") << "3"
                                << "2.4.1" << true;
    QTest::newRow("major and minor") << "3.0"
                                     << "2.4.1" << true;
    // Once the majors tie, the server version needs both a minor and a release part: 2.5 has no
    // release, so it is not newer than 2.4.1 even though 5 > 4.
    QTest::newRow("minor needs two stops") << "2.5"
                                           << "2.4.1" << false;
    // A part that has to be read must be all digits, so 2.4.2b fails on its release, while 3.x.y
    // is decided by its major before the letters are reached.
    QTest::newRow("letters in release") << "2.4.2b"
                                        << "2.4.1" << false;
    QTest::newRow("letters where not needed") << "3.x.y"
                                              << "2.4.1" << true;
    QTest::newRow("letters in major") << "v3.0.0"
                                      << "2.4.1" << false;
    // Empty text, a sign or a leading v makes the major unreadable, and an unreadable version is
    // not newer.
    QTest::newRow("empty") << ""
                           << "2.4.1" << false;
    QTest::newRow("sign") << "+3.0.0"
                          << "2.4.1" << false;
    // Leading zeros are ignored, and parts longer than any machine integer still compare by value.
    QTest::newRow("leading zeros") << "002.4.10"
                                   << "2.4.9" << true;
    QTest::newRow("huge major") << "99999999999999999999999.0.0"
                                << "2.4.1" << true;
    // The equal 20-digit majors pass the decision to the minor, where 1 beats 0.
    QTest::newRow("huge equal") << "99999999999999999999.1.0"
                                << "99999999999999999999.0.9" << true;
    // The minor 3 < 4 decides before the oversized release is looked at.
    QTest::newRow("huge release, older minor") << "2.3.99999999999999999999"
                                               << "2.4.1" << false;
    QTest::newRow("fourth part") << "2.4.1.5"
                                 << "2.4.1" << false;
}

void TestUpdateAnswer::newerVersion() {
    QFETCH(QString, server);
    QFETCH(QString, own);
    QFETCH(bool, newer);
    QCOMPARE(IsNewerVersion(server, own), newer);
}

void TestUpdateAnswer::outcome_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("version");
    // Each body is parsed against the running version 1.9.9. The first field must be exactly ORVT,
    // the second is the version, and any later fields are ignored.
    QTest::newRow("newer") << QByteArray("ORVT;2.0.0") << int(uoNewerVersion) << "2.0.0";
    QTest::newRow("current") << QByteArray("ORVT;1.9.9") << int(uoCurrent) << "1.9.9";
    QTest::newRow("more fields") << QByteArray("ORVT;2.0.0;x;y") << int(uoNewerVersion) << "2.0.0";
    // A tag in another letter case is a bad response, while an empty body or the tag with no
    // version field is a communication error.
    QTest::newRow("lower-case tag") << QByteArray("orvt;9.9.9") << int(uoBadResponse) << "";
    QTest::newRow("lower-case tag alone") << QByteArray("orvt") << int(uoBadResponse) << "";
    QTest::newRow("blank separated") << QByteArray("ORVT 9.9.9") << int(uoNewerVersion) << "9.9.9";
    QTest::newRow("empty") << QByteArray() << int(uoCommunicationError) << "";
    QTest::newRow("tag alone") << QByteArray("ORVT") << int(uoCommunicationError) << "";
    // An empty version field is kept as the version and reads as current, because it is not newer.
    QTest::newRow("empty version") << QByteArray("ORVT;") << int(uoCurrent) << "";
    QTest::newRow("quoted") << QByteArray("\"ORVT\";\"2.0.0\"") << int(uoNewerVersion) << "2.0.0";
    // 1.9.10-beta ties 1.9.9 until the release, whose letters make it unreadable, so it is
    // current; 2.0.0-beta is newer on its major alone.
    QTest::newRow("letters where needed")
        << QByteArray("ORVT;1.9.10-beta") << int(uoCurrent) << "1.9.10-beta";
    QTest::newRow("letters not needed")
        << QByteArray("ORVT;2.0.0-beta") << int(uoNewerVersion) << "2.0.0-beta";
    // Binary bytes, kept whole by the explicit length, and an HTML page both fail the tag check
    // and give a bad response.
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01ORVT;2", 10) << int(uoBadResponse) << "";
    QTest::newRow("HTML page") << QByteArray("<html><body>Not found</body></html>")
                               << int(uoBadResponse) << "";
}

void TestUpdateAnswer::outcome() {
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    QFETCH(QString, version);
    const TUpdateAnswer answer = ParseUpdateAnswer(body, QStringLiteral("1.9.9"));
    QCOMPARE(int(answer.Outcome), outcome);
    QCOMPARE(answer.Version, version);
}

ORV_TEST_CLASS(TestUpdateAnswer)

class TestMachineId : public QObject {
    Q_OBJECT
private slots:
    void digestOfFacts_data();
    void digestOfFacts();
    void factsFromProcAndSys();
    void missingFactsAreNull();
    void thisMachineIsStable();

private:
    // Creates any missing folders first, so one call can put a file deep inside an empty root.
    static void write(const QTemporaryDir& Root, const QString& Path, const QByteArray& Data) {
        const QString full = Root.filePath(Path);
        QDir().mkpath(QFileInfo(full).path());
        OrvTest::WriteAll(full, Data);
    }
};

void TestMachineId::digestOfFacts_data() {
    QTest::addColumn<QStringList>("facts"); // model, processor, size, signature
    QTest::addColumn<QString>("id");
    // MD5 of the first half of the UTF-16LE bytes of "model;processor;size;signature".
    QTest::newRow("a desktop") << QStringList{"ST1000DM003-1CH162", "BFEBFBFF000906EA",
                                              "1000202273280", "Z1D5ABCD"}
                               << "4532A5E09939187AC460B1CBFB6A8377";
    // Missing facts go into the digest as the text NULL, so a machine with no known facts still
    // gets a fixed id.
    QTest::newRow("nothing known")
        << QStringList{"NULL", "NULL", "NULL", "NULL"} << "1C5A31190DD981239FC972BF8DD7BA09";
    QTest::newRow("not Latin-1") << QStringList{"Disk \u017d", "NULL", "512", "NULL"}
                                 << "D8E1F4433B9CD85BEBD0A7B3348CFDAF";
}

void TestMachineId::digestOfFacts() {
    QFETCH(QStringList, facts);
    QFETCH(QString, id);
    QCOMPARE(MachineIdFromFacts(TMachineFacts{facts[0], facts[1], facts[2], facts[3]}), id);
}

void TestMachineId::factsFromProcAndSys() {
    // The cpuinfo below holds a second processor block with different values after the first; the
    // expected processor id comes from the first.
    QTemporaryDir root;
    write(root, "proc/cpuinfo",
          "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
          "model name\t: Intel(R) Core(TM) i7-8700 CPU\nstepping\t: 10\n"
          "flags\t\t: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr pge mca cmov pat pse36 "
          "clflush dts acpi mmx fxsr sse sse2 ss ht tm pbe syscall nx lm\n\n"
          "processor\t: 1\ncpu family\t: 7\nmodel\t\t: 1\nstepping\t: 1\nflags\t\t: fpu\n");
    // Not disks of their own, or earlier in name order but not fixed disks.
    write(root, "sys/block/loop0/device/model", "loop\n");
    write(root, "sys/block/dm-0/size", "100\n");
    write(root, "sys/block/sr0/device/model", "DVD\n");
    // Trailing blanks and the line end are trimmed from the model.
    write(root, "sys/block/sda/device/model", "ST1000DM003-1CH162  \n");
    // The size file counts 512-byte units: 1953520065 × 512 = 1000202273280, which is the Size
    // expected below.
    write(root, "sys/block/sda/size", "1953520065\n");
    // The explicit length keeps the leading zero bytes, and Z1D5ABCD in this page becomes the
    // signature while no serial file exists.
    write(root, "sys/block/sda/device/vpd_pg80", QByteArray("\x00\x80\x00\x08Z1D5ABCD", 12));
    // sdb comes after sda in name order and is not the disk that is read.
    write(root, "sys/block/sdb/device/model", "Second\n");
    const TMachineFacts facts = ReadMachineFacts(root.path());
    QCOMPARE(facts.ProcessorId, QStringLiteral("BFEBFBFF000906EA"));
    QCOMPARE(facts.Model, QStringLiteral("ST1000DM003-1CH162"));
    QCOMPARE(facts.Size, QStringLiteral("1000202273280"));
    QCOMPARE(facts.Signature, QStringLiteral("Z1D5ABCD"));
    // These facts give the same id as the desktop row of digestOfFacts.
    QCOMPARE(MachineIdFromFacts(facts), QStringLiteral("4532A5E09939187AC460B1CBFB6A8377"));

    // A serial file wins over the page; a virtio disk has its serial beside its size.
    write(root, "sys/block/sda/device/serial", "S3Z9NB0K\n");
    QCOMPARE(ReadMachineFacts(root.path()).Signature, QStringLiteral("S3Z9NB0K"));
    QTemporaryDir vm;
    // The empty uevent file only creates vda's device folder, which holds no model or serial.
    write(vm, "sys/block/vda/device/uevent", "");
    write(vm, "sys/block/vda/serial", "QM00001\n");
    write(vm, "sys/block/vda/size", "2\n");
    const TMachineFacts virtio = ReadMachineFacts(vm.path());
    QCOMPARE(virtio.Signature, QStringLiteral("QM00001"));
    // Two 512-byte units give 1024, and the missing model reads as NULL.
    QCOMPARE(virtio.Size, QStringLiteral("1024"));
    QCOMPARE(virtio.Model, QStringLiteral("NULL"));
}

void TestMachineId::missingFactsAreNull() {
    QTemporaryDir root;
    // Without family, model, stepping, flags or Serial lines, and with no sys tree, every fact is
    // the text NULL.
    write(root, "proc/cpuinfo", "processor : 0\nmodel name : something\n");
    const TMachineFacts facts = ReadMachineFacts(root.path());
    QCOMPARE((QStringList{facts.Model, facts.ProcessorId, facts.Size, facts.Signature}),
             (QStringList{"NULL", "NULL", "NULL", "NULL"}));
    // A processor that names its serial (some ARM boards) gives that.
    write(root, "proc/cpuinfo", "processor : 0\nSerial : 00000000a1b2c3d4\n");
    QCOMPARE(ReadMachineFacts(root.path()).ProcessorId, QStringLiteral("00000000a1b2c3d4"));
}

void TestMachineId::thisMachineIsStable() {
    const QString id = GetMachineId();
    // The id is 32 upper-case hex digits, and two calls agree.
    QCOMPARE(id.size(), 32);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(id).hasMatch());
    QCOMPARE(GetMachineId(), id);
}

ORV_TEST_CLASS(TestMachineId)

#include "updateanswer_test.moc"
