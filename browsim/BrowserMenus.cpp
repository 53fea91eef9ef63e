/*
 * Describes the menu bar as a flat table that FrmIE::buildMenus walks in order. Each level-0 row
 * opens a menu, and the level-1 rows after it fill that menu. Also builds the page context menu
 * from what lies under the pointer. Only rows whose command is not None get a handler.
 */
#include "browsim/BrowserMenus.h"

namespace browsim {

const QList<MenuRow> &menuTable()
{
    using C = MenuCommand;
    // Row order matters: an item belongs to the nearest level-0 row above it. Rows marked checked
    // become checkable and stay checked. The table is static, so the returned reference lives as
    // long as the program.
    static const QList<MenuRow> table{
        {0, "mnuFile", "文件(&F)"},
        {1, "mnuFileNew", "新建(&N)", "Ctrl+N"},
        {1, "mnuFileOpen", "打开(&O)...", "Ctrl+O", true, false, C::Open},
        {1, "mnuFileBar0", "-"},
        {1, "mnuFileSave", "保存(&S)"},
        {1, "mnuFileSaveAs", "另存为(&A)...", "", true, false, C::SaveAs},
        {1, "mnuFileSaveAll", "全部保存(&L)"},
        {1, "mnuFileBar1", "-"},
        {1, "mnuFilePageSetup", "页面设置(&U)..."},
        {1, "mnuFilePrintPreview", "打印预览(&V)"},
        {1, "mnuFilePrint", "打印(&P)..."},
        {1, "mnuFileBar2", "-"},
        {1, "mnuFileSend", "发送(&D)..."},
        {1, "mnuFileBar3", "-"},
        {1, "mnuFileProperties", "属性(&I)"},
        {1, "mnuFileClose", "关闭(&C)", "", true, false, C::Close},
        {0, "mnuEdit", "编辑(&E)"},
        {1, "mnuEditCut", "剪切(&T)", "Ctrl+X", false},
        {1, "mnuEditCopy", "复制(&C)", "Ctrl+C", true, false, C::Copy},
        {1, "mnuEditPaste", "粘贴(&P)", "Ctrl+V", false},
        {1, "mnuEditBar0", "-"},
        {1, "mnuEditPasteSpecial", "选择性粘贴(&S)..."},
        {0, "mnuView", "查看(&V)"},
        {1, "mnuViewToolbar", "工具栏(&T)", "", true, true},
        {1, "mnuViewStatusBar", "状态栏(&B)", "", true, true},
        {1, "mnuViewBar0", "-"},
        {1, "mnuViewRefresh", "刷新(&R)"},
        {1, "mnuViewOptions", "选项(&O)..."},
        {1, "mnuViewWebBrowser", "Web 浏览器(&W)"},
        {0, "mnuWindow", "收藏(&A)"},
        {1, "mnuWindowNewWindow", "添加到收藏夹(&A)"},
        {1, "mnuWindowArrangeIcons", "整理收藏夹(&O)"},
        {0, "mnuTools", "工具(&T)"},
        {1, "mnuToolsOptions", "文件夹选项(&O)..."},
        {0, "mnuHelp", "帮助(&H)"},
        {1, "mnuHelpContents", "目录(&C)"},
        {1, "mnuHelpSearchForHelpOn", "搜索帮助主题(&S)..."},
        {1, "mnuHelpBar0", "-"},
        {1, "mnuHelpAbout", "关于(&A) ", "", true, false, C::About},
    };
    return table;
}

// Each flag adds at most one row, in the fixed order picture, link, selection. With all three
// false the list is empty and BrowserView shows no menu.
QList<PageMenuRow> pageMenuFor(bool onPicture, bool onLink, bool hasSelection)
{
    QList<PageMenuRow> rows;
    if (onPicture)
        rows.append({PageMenuItem::SavePicture, "图片另存为(&S)..."});
    if (onLink)
        rows.append({PageMenuItem::SaveLinkTarget, "目标另存为(&A)..."});
    if (hasSelection)
        rows.append({PageMenuItem::CopySelection, "复制(&C)"});
    return rows;
}

} // namespace browsim
