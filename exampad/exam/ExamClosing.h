#pragma once

// The programs closing the exam window ends after the student.
namespace exampad::exam {

// Every program the student may have used, twice over, and the browser
// simulator last; ended in this order.
inline constexpr const char *ClosingImages[] = {
    "notepad.exe", "winword.exe", "excel.exe",    "powerpnt.exe", "mailsim.exe",    "webbrowser.exe", "notepad.exe",
    "winword.exe", "excel.exe",   "powerpnt.exe", "mailsim.exe",  "webbrowser.exe", "browsim.exe",    "browsim.exe"};

} // namespace exampad::exam
