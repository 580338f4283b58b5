# Puts a Windows build's programs onto a generated CD folder: the program
# (that build's Install.exe, or its stripped copy) at the root and each
# language library into every model's folder of that language.
#   cmake -DCD=<cd folder> -DWINDOWS_BUILD=<MinGW build> -DPROGRAM=<Install.exe> -P AssembleCd.cmake
file(COPY_FILE ${PROGRAM} ${CD}/Install.exe ONLY_IF_DIFFERENT)

file(GLOB libraries ${WINDOWS_BUILD}/langdll/*/Language.Dll)
file(GLOB models LIST_DIRECTORIES true ${CD}/*)
foreach(library IN LISTS libraries)
    get_filename_component(language_dir ${library} DIRECTORY)
    get_filename_component(language ${language_dir} NAME)
    foreach(model IN LISTS models)
        if(IS_DIRECTORY ${model}/${language})
            file(COPY_FILE ${library} ${model}/${language}/Language.Dll ONLY_IF_DIFFERENT)
        endif()
    endforeach()
endforeach()

# The setup stand-in (tools/standins) takes the place of each setup program
# that the sample CD's texts name, at that program's place on the CD.
set(setup_places
    Acrobat/AcroRead.exe
    Driver/Setup.exe
    Apps/ScanManager/Setup.exe
    Apps/PhotoDesk/Setup.exe
    Apps/TextReader/Setup.exe
    Apps/PaperFile/Setup.exe
    Apps/DocuCapture/Setup.exe
    Apps/PdfBinder/Setup.exe)
foreach(place IN LISTS setup_places)
    get_filename_component(place_dir ${CD}/${place} DIRECTORY)
    file(MAKE_DIRECTORY ${place_dir})
    file(COPY_FILE ${WINDOWS_BUILD}/tools/standins/setup_standin.exe ${CD}/${place} ONLY_IF_DIFFERENT)
endforeach()
