// The tools' style on the offscreen platform (the QApplication is the one QtBackendTest's
// environment makes for the whole run).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

namespace {

TEST(ToolStyleTest, AMenuBarThatDoesNotFitShowsFusionsExtensionButton) {
    ASSERT_NE(qApp, nullptr);
    QWidget window;
    auto* bar = new QMenuBar(&window);
    bar->setNativeMenuBar(false);
    for (int i = 0; i < 12; ++i) bar->addMenu(QStringLiteral("Menu %1").arg(i))->addAction(QStringLiteral("Item"));
    bar->setGeometry(0, 0, 90, bar->sizeHint().height());
    window.resize(90, 60);
    window.show();
    QApplication::processEvents();

    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible()) << "the menus should not fit";
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon fusionIcon = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
    const QSize size = extension->iconSize();
    ASSERT_FALSE(fusionIcon.pixmap(size).isNull());
    EXPECT_FALSE(extension->icon().isNull());
    EXPECT_EQ(extension->icon().pixmap(size).toImage(), fusionIcon.pixmap(size).toImage());
    EXPECT_EQ(extension->icon().actualSize(size), fusionIcon.actualSize(size));

    const QImage drawn = extension->grab().toImage();
    extension->setIcon(fusionIcon);
    EXPECT_EQ(drawn, extension->grab().toImage()) << "the button is drawn as with Fusion's own icon";
}

}  // namespace
