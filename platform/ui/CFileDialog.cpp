/*
 * Copies the constructor's settings and the title into a FileDialogRequest, asks the prompt
 * service for a path and stores it with the default extension applied. The name, title and
 * extension getters all derive from that stored path.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/system/PromptService.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/FileFilter.h"

namespace kv {

CFileDialog::CFileDialog(BOOL openFileDialog, const std::string& defaultExt, const std::string& fileName,
                         DWORD flags, const std::string& filter, CWnd* parent)
    : m_open(openFileDialog != FALSE),
      m_defaultExt(defaultExt),
      m_fileName(fileName),
      m_flags(flags),
      m_filter(filter),
      m_parent(parent) {}

int CFileDialog::DoModal() {
    FileDialogRequest r;
    r.open = m_open;
    r.defaultExt = m_defaultExt;
    r.initialName = m_fileName;
    r.flags = m_flags;
    r.filter = m_filter;
    r.title = m_title;
    std::string path;
    // Cancelling, or an empty answer, gives IDCANCEL and leaves the stored path as it was.
    if (!Prompts().FileDialog(m_parent != nullptr ? m_parent->m_hWnd : nullptr, r, path) || path.empty()) {
        return IDCANCEL;
    }
    // A path without an extension gets m_defaultExt through FileFilter.
    m_path = FileFilter::ApplyDefaultExtension(path, m_defaultExt);
    return IDOK;
}

std::string CFileDialog::GetFileName() const { return FileFilter::FileName(m_path); }
std::string CFileDialog::GetFileTitle() const { return FileFilter::FileTitle(m_path); }
std::string CFileDialog::GetFileExt() const { return FileFilter::FileExtension(m_path); }

}  // namespace kv
