# The wine tier's tests by area: one ctest test per area, each a GoogleTest filter that names its suites.
# Every suite of tests/wine belongs to exactly one area (cmake/WineSuites.cmake checks it at configure time,
# and wine.every_suite_has_an_area once more on the program), so a new suite goes into one of the lists
# below. The i686 tier runs every area on the tests built for i686; the wow64 tier those whose answers
# WOW64 changes (launcher_wine_wow64_areas).
set(launcher_wine_area_table
        "ini=ProfileReaders.*:Files/ProfileReaders.*"
        "config=InitialLanguageOnWindows.*:LanguageLibraries.*:LanguageLibraryLoading.*:LoadLanguageOnWindows.*:\
Modes/ProbeInstallKeyOnWindows.*:ProbeInstallKeyOnWindowsSequence.*:PlaceholdersOnWindows.*:\
ProgramFilesFolderOnWindows.*:Modules/DialogTemplates.*:Modules/MenuAndString.*:RedrawBehindControl.*"
        "startup=MenuLoop.*:LeftoverWindow.*:LeftoverWindowHang.*:ModelDialog.*:Wine/ModelDialogEnd.*:\
SetupStandin.*:Wine/InstallerStandin.*"
        "skin=ButtonWindow.*:Cases/ButtonWindow.*:DibDrawInvalid.*:DibDrawState.*:Cases/DibDraw.*:\
Cases/HandCursorFile.*:LabelWindow.*:Cases/LabelSequence.*:SkinnedScreen.*:Cases/SkinnedScreenClicks.*:\
ToolTips.*:SkinScreenshot.*:MainMenuWindow.*:KeyboardAccess.*:Cases/KeyboardSpace.*:KeyboardLoop.*"
        "install=InstallScreenWindows.*:SetupWaitTest.*:Wine/EndMessageTest.*:Wine/ExitDuringWaitTest.*:\
CompleteDlgTest.*:Wine/CompletePictureTest.*:Wine/CompleteResultTest.*:ScreenLifetime.*:\
Wine/FollowedSetupWait.*:FollowedSetupStart.*:ProcessWaitWithALimit.*"
        "platform=Cases/PlatformFiles.*:Cases/PlatformProfiles.*:Cases/PlatformWindows.*:Cases/PlatformRegistry.*:\
Cases/PlatformShell.*:LibraryFaults.*:RegistryView.*:Rows/DialogBinding.*:DialogBindingCheck.*:LauncherMark.*:\
Wine/MachineFacts.*:Cases/SystemConversion.*:SystemConversion.*:Cases/SystemBackConversion.*:LongPaths.*:WideAnswers.*")

# Under WOW64 the registry (the 32-bit view of HKEY_LOCAL_MACHINE\Software), the folders ("Program Files
# (x86)", the redirected system folder), the native processor and with it the version code differ from a
# 32-bit Windows: the areas of the profile functions, the settings, the start-up and the platform layer.
# Drawing, controls and the waits for setups behave as in the i686 tier's 32-bit prefix.
set(launcher_wine_wow64_areas ini config startup platform)
