// The yardstick of the start-up benchmark (bench/startup.sh): the least a Qt 6 Widgets
// program needs to show a window like the calculator's main window: the same client size
// under a menu bar of three items, three line edits where the inputs and the result are,
// the same style and position. It does nothing else.

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);

  QWidget window;
  window.setWindowTitle(QStringLiteral("bare-window"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* bar = new QMenuBar(&window);
  bar->addAction(QStringLiteral("Доп. функции"));
  bar->addAction(QStringLiteral("?"));
  bar->addAction(QStringLiteral("Выход"));
  layout->setMenuBar(bar);
  auto* client = new QWidget(&window);
  client->setFixedSize(345, 116);
  layout->addWidget(client);
  const QRect fields[] = {{39, 2, 228, 30}, {37, 33, 228, 30}, {37, 64, 228, 30}};
  for (const QRect& field : fields) (new QLineEdit(client))->setGeometry(field);
  window.move(191, 109);
  window.show();
  return app.exec();
}
