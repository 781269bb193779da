// Resource identifiers of Echo.rc.
#define IDD_ECHO_DIALOG      102
#define IDR_MAINFRAME        128
#define IDC_TEXT_EDIT        1000
#define IDC_ECHO_BUTTON      1001
#define IDC_ECHO_LABEL       1002
