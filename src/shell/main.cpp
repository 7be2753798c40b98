// TODO: replaced by the real start-up sequence and main window of the shell.
#include <QApplication>
#include <QMainWindow>
#include <QShortcut>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Lumevora");
    QShortcut quit(QKeySequence(Qt::CTRL + Qt::Key_Q), &window);
    QObject::connect(&quit, &QShortcut::activated, &app, &QApplication::quit);
    window.showMaximized();
    return app.exec();
}
