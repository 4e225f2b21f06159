#pragma once
// The pages the Front Page opens; each is defined beside the page it shows.

namespace velmora {

// "Student Details and Functions": the Student Details page, in front.
void showStudentDetails();
// "Backup Data": the backup page, in front.
void showBackupPage();

} // namespace velmora
