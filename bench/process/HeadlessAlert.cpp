// The working-copy benchmark program shows no dialogs: it names the symbol by which the platform
// library links its alert dialog, so that the dialog (and the toolkit's widget libraries it needs,
// whose start-up alone adds about 9 MB resident) stay out. Its alerts are answered as in any
// process without a user interface: logged, with the default button.
extern "C" void jorv_platform_alert_dialog();
extern "C" void jorv_platform_alert_dialog()
{}
