#pragma once
// Each area's test executable runs every class registered here, in file order.
// Usage in a test file:   class TestFoo : public QObject { Q_OBJECT ... };
//                         ORV_TEST_CLASS(TestFoo)
//                         #include "foo_test.moc"   (when the class is in a .cpp)

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace OrvTest {

using TFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<std::pair<const char*, TFactory>>& Registry();

struct TRegistrar {
    TRegistrar(const char* Name, TFactory Factory) {
        Registry().emplace_back(Name, std::move(Factory));
    }
};

// A path inside tests/data.
QString DataPath(const QString& Name);

// A whole file's bytes; empty when it cannot be read.
QByteArray ReadAll(const QString& Path);
// Writes the bytes to the file in place; a failure fails the running test.
void WriteAll(const QString& Path, const QByteArray& Data);

} // namespace OrvTest

#define ORV_TEST_CLASS(Class)                                                                      \
    static OrvTest::TRegistrar orvTestRegistrar_##Class(                                           \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
