#pragma once
// The open and save-as dialogs, through the prompt service (the real chooser in the program,
// scripted answers in tests).

#include <string>

#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

class CFileDialog {
public:
    // `filter` is "desc|pattern|…||"; flags 0 asks no question before replacing a file.
    CFileDialog(BOOL openFileDialog, const std::string& defaultExt = "", const std::string& fileName = "",
                DWORD flags = 0, const std::string& filter = "", CWnd* parent = nullptr);

    // IDOK with a chosen path, IDCANCEL otherwise.
    int DoModal();
    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;
    std::string GetFileTitle() const;
    std::string GetFileExt() const;

    std::string m_title;  // window title; empty for the usual "Open" / "Save As"

private:
    bool m_open;
    std::string m_defaultExt;
    std::string m_fileName;
    DWORD m_flags;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_path;
};

}  // namespace kv
