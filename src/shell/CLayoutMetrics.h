// The fixed sizes from which the main window places its children. One record, created by main.
#pragma once

class CLayoutMetrics
{
public:
    static CLayoutMetrics* instance;
    static CLayoutMetrics* createInstance();

    CLayoutMetrics() = default;
    ~CLayoutMetrics();
    CLayoutMetrics(const CLayoutMetrics&) = delete;
    CLayoutMetrics& operator=(const CLayoutMetrics&) = delete;

    int toolWindowWidth() const { return m_toolWindowWidth; }
    int margin() const { return m_margin; }
    int rightPanelWidth() const { return m_rightPanelWidth; }
    int mainToolBarHeight() const { return m_mainToolBarHeight; }
    int titleBarHeight() const { return m_titleBarHeight; }
    int menuBarHeight() const { return m_menuBarHeight; }
    int statusBarHeight() const { return m_statusBarHeight; }
    int spacing() const { return m_spacing; }
    int timelineHeight() const { return m_timelineHeight; }

    void setToolWindowWidth(int v) { m_toolWindowWidth = v; }
    void setMargin(int v) { m_margin = v; }
    void setRightPanelWidth(int v) { m_rightPanelWidth = v; }
    void setMainToolBarHeight(int v) { m_mainToolBarHeight = v; }
    void setTitleBarHeight(int v) { m_titleBarHeight = v; }
    void setMenuBarHeight(int v) { m_menuBarHeight = v; }
    void setStatusBarHeight(int v) { m_statusBarHeight = v; }
    void setSpacing(int v) { m_spacing = v; }
    void setTimelineHeight(int v) { m_timelineHeight = v; }

private:
    int m_toolWindowWidth = 40;
    int m_margin = 2;
    int m_rightPanelWidth = 345;
    int m_mainToolBarHeight = 40;
    int m_titleBarHeight = 25;
    int m_menuBarHeight = 22;
    int m_statusBarHeight = 25;
    int m_spacing = 2;
    int m_timelineHeight = 100;
};
