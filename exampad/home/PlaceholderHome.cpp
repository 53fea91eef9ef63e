#include "exampad/home/PlaceholderHome.h"

#include "exampad/shared/GlobalState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace exampad {

PlaceholderHome::PlaceholderHome(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaceholderHome"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTitle);
    auto *title = new QLabel(AppTitle, this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    resize(640, 360);
}

void PlaceholderHome::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::quit();
}

} // namespace exampad
