#pragma once
// The state a command's update handler gives its menu entry or tool-bar button: enabled and
// checked. A handler that leaves the state alone answers with the entry as it was.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}
    int GetID() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(int check = 1) { m_check = check; }
    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }

private:
    int m_id;
    bool m_enabled = true;
    int m_check = 0;
};
