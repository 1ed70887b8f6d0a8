#pragma once

// The main function of every test program. The expected texts, dates and window sizes are
// written for the offscreen platform, the C.UTF-8 locale and UTC; CTest sets those, and a
// program started by hand (from a debugger, say) sets them itself before Qt reads them.
#include <QtTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tessera::testing {

inline void setTestEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qputenv("TZ", "UTC");
    tzset();
    if (!std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "This test program needs the C.UTF-8 locale, which this machine does not have; "
                             "it will not run under another locale.\n");
        std::exit(2);
    }
}

} // namespace tessera::testing

#define TESSERA_TEST_MAIN_WITH(TestObject, Application)                                                              \
    int main(int argc, char *argv[])                                                                                 \
    {                                                                                                                \
        tessera::testing::setTestEnvironment();                                                                      \
        Application app(argc, argv);                                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                                        \
    }

// In place of QTEST_MAIN (widgets), QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN.
#define TESSERA_TEST_MAIN(TestObject) TESSERA_TEST_MAIN_WITH(TestObject, QApplication)
#define TESSERA_TEST_GUILESS_MAIN(TestObject) TESSERA_TEST_MAIN_WITH(TestObject, QCoreApplication)
#define TESSERA_TEST_APPLESS_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                                 \
    {                                                                                                                \
        tessera::testing::setTestEnvironment();                                                                      \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                                        \
    }
