/*
 * Opens the main window in English or Czech at a fixed size and checks that every tab of the lists
 * tab bar is fully in view with its whole caption, and that the To do page's context label, combo
 * box and check box neither overlap nor run past the window's right edge. The fixture builds the
 * window on an ini file in a temporary folder and switches the language through its menu action.
 * It then sizes and shows the window before the test reads any geometry. The test then visits each
 * list page and can save a picture of it.
 */
#include "testenv.h"
#include "testmain.h"

#include "platform/scripteddialogservice.h"
#include "ui/mainform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace OrvTest;

namespace {

// The window at a size, in a language. ORVANTA_SCREENSHOTS names a folder that receives a
// picture of every page, for a person to look at.
struct TLayoutFixture {
    TLayoutFixture(bool Czech, QSize Size) {
        // Dialogs() is cleared before the window is built, so the new window starts with an empty
        // list there.
        Dialogs().Clear();
        Window = std::make_unique<TfrmMainForm>(
            TStartOptions{Dir.filePath(QStringLiteral("Orvanta.ini")), {}, false});
        // Core is not a fixture member; this assignment makes the shared Core refer to this
        // window's modules.
        Core = Window->GetModules();
        // The language is switched before sizing, so the layout is computed with the chosen
        // language's captions.
        Window->findChild<QAction*>(Czech ? QStringLiteral("mnCzech") : QStringLiteral("mnEnglish"))
            ->trigger();
        Window->resize(Size);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        // A window system may adjust the size when the window first appears, so the size is set
        // again after exposure and pending events are run; the size check in the test relies on
        // this.
        Window->resize(Size);
        QCoreApplication::processEvents();
    }
    void Shoot(const QString& Name) const {
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOTS");
        // Without the variable nothing is saved; otherwise the picture goes to folder/Name.png.
        if (!folder.isEmpty())
            Window->grab().save(folder + QLatin1Char('/') + Name + QStringLiteral(".png"));
    }
    // Holds the ini file; declared before Window so it is destroyed after the window.
    QTemporaryDir Dir;
    std::unique_ptr<TfrmMainForm> Window;
};

// Where W lies in its window.
QRect placeOf(const QWidget* W) {
    // Maps the widget's origin into its top-level window, so rectangles of widgets with different
    // parents can be compared.
    return QRect(W->mapTo(W->window(), QPoint(0, 0)), W->size());
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void everythingFits_data();
    void everythingFits();
};

void TestWindowLayout::everythingFits_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QSize>("size");
    QTest::newRow("English 1024x768") << false << QSize(1024, 768);
    QTest::newRow("Czech 1024x768") << true << QSize(1024, 768);
    QTest::newRow("Czech 1600x1000") << true << QSize(1600, 1000);
}

void TestWindowLayout::everythingFits() {
    QFETCH(bool, czech);
    QFETCH(QSize, size);
    TLayoutFixture f(czech, size);
    QCOMPARE(f.Window->size(), size);
    auto* lists = f.Window->findChild<QTabWidget*>(QStringLiteral("pgrLists"));
    QTabBar* bar = lists->tabBar();
    // Every tab is in view and shows its whole caption.
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        // The tab must lie inside the bar, from 0 to width - 1; the failure message is the tab's
        // caption.
        QVERIFY2(tab.left() >= 0 && tab.right() < bar->width(), qPrintable(bar->tabText(i)));
        // A tab narrower than its caption's text advance would cut the caption.
        QVERIFY2(tab.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
                 qPrintable(bar->tabText(i)));
    }
    // The To do page's label, context box and check box stand side by side.
    lists->setCurrentWidget(f.Window->findChild<QWidget*>(QStringLiteral("pgToDo")));
    // Lets the newly shown page lay out before its widgets' positions are read.
    QCoreApplication::processEvents();
    const QRect label = placeOf(f.Window->findChild<QLabel*>(QStringLiteral("labToDoContext")));
    const QRect box = placeOf(f.Window->findChild<QComboBox*>(QStringLiteral("cboxToDoContext")));
    auto* check = f.Window->findChild<QCheckBox*>(QStringLiteral("chkToDoSubContexts"));
    QVERIFY(!label.intersects(box) && !box.intersects(placeOf(check)));
    // A check box narrower than its size hint would cut its text.
    QVERIFY(check->width() >= check->sizeHint().width());
    QVERIFY(placeOf(check).right() < f.Window->width());
    for (int i = 0; i < lists->count(); ++i) {
        lists->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // Picture names combine language, size and page, for example "cs-1024x768-pgToDo".
        f.Shoot(QStringLiteral("%1-%2x%3-%4")
                    .arg(czech ? QStringLiteral("cs") : QStringLiteral("en"))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(lists->currentWidget()->objectName()));
    }
}

ORV_TEST_CLASS(TestWindowLayout)
#include "windowlayout_test.moc"
