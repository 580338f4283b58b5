#!/usr/bin/env bash
# One command from a CD author's folder to a disc image: checks the folder, puts in the launcher a CD
# carries (the i686 Install.exe), brands its version block and icon, signs it, and makes the image.
#
#   make-cd.sh CD-FOLDER OUT.iso [--brand FILE] [--pfx FILE | --cert FILE --key FILE]
#              [--password-file FILE] [--timestamp URL] [--ca FILE] [--label LABEL] [--folder DIR]
#
#   --brand FILE          the version block's company, product, description and version, and the icon
#                         (a [BRAND] file, see docs/authoring.md); without it the program keeps its own
#   --pfx FILE            sign with the certificate and key of a PKCS#12 file
#   --cert FILE --key FILE  sign with a PEM (or DER) certificate chain and its private key
#   --password-file FILE  the password of the PFX file or key, read from that file (never from the
#                         command line, where every user of the machine could read it)
#   --timestamp URL       have the signature timestamped by that server (RFC 3161), so that it stays
#                         valid after the certificate expires
#   --ca FILE             the certificates the signature is verified against (default: the system's
#                         trusted ones, else the signing certificate's own chain, which says so)
#   --label LABEL         the disc's volume label (default SCANNER_CD)
#   --folder DIR          keep the finished CD folder there (it must be new); by default a scratch one
#
# cdcheck runs first and its errors stop the run. The CD folder stays as it is: everything happens on a
# copy, whose Install.exe is the build's i686 one whatever the folder holds. The program must stay within
# the CD's 288 KB for the launcher. LAUNCHER_BUILD_DIR names another build folder (default build).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${LAUNCHER_BUILD_DIR:-$repo/build}
readonly size_limit=294912

die() {
    echo "make-cd: $*" >&2
    exit 1
}
usage() {
    sed -n '4,6p' "$0" | sed 's/^# *//' >&2
    exit 2
}

[ $# -ge 2 ] || usage
cd_arg=$1
image=$2
shift 2
brand= pfx= cert= key= password= timestamp= ca= label=SCANNER_CD keep=
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || usage
    case "$1" in
    --brand) brand=$2 ;;
    --pfx) pfx=$2 ;;
    --cert) cert=$2 ;;
    --key) key=$2 ;;
    --password-file) password=$2 ;;
    --timestamp) timestamp=$2 ;;
    --ca) ca=$2 ;;
    --label) label=$2 ;;
    --folder) keep=$2 ;;
    *) usage ;;
    esac
    shift 2
done
if [ -n "$pfx" ] && { [ -n "$cert" ] || [ -n "$key" ]; }; then die "give either --pfx or --cert with --key"; fi
if { [ -n "$cert" ] && [ -z "$key" ]; } || { [ -z "$cert" ] && [ -n "$key" ]; }; then
    die "--cert and --key go together"
fi
for file in "$brand" "$pfx" "$cert" "$key" "$password" "$ca"; do
    [ -z "$file" ] || [ -f "$file" ] || die "$file is missing"
done

[ -f "$cd_arg/Model.ini" ] || die "$cd_arg has no Model.ini"
cd_dir=$(cd -- "$cd_arg" && pwd)
cdcheck=$build/tools/cdcheck/cdcheck
cdres=$build/tools/cdres/cdres
program=$build/win32/src/cd/Install.exe
for tool in "$cdcheck" "$cdres" "$program"; do
    [ -f "$tool" ] || die "$tool is missing; build first (cmake --build build)"
done
signing=
if [ -n "$pfx$cert" ]; then
    signing=yes
    command -v osslsigncode >/dev/null || die "osslsigncode is missing (scripts/bootstrap.sh installs it)"
fi

# Secrets never go onto the disc: a key, certificate file or password inside the CD folder would.
for file in "$pfx" "$key" "$password"; do
    [ -n "$file" ] || continue
    case "$(cd -- "$(dirname -- "$file")" && pwd)/" in
    "$cd_dir"/*) die "$file lies in the CD folder and would be on the disc: keep it elsewhere" ;;
    esac
done

echo "make-cd: checking $cd_arg"
status=0
"$cdcheck" "$cd_dir" || status=$?
[ $status -eq 0 ] || die "cdcheck found errors (above): fix them first"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/make-cd.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if [ -n "$keep" ]; then
    [ ! -e "$keep" ] || die "$keep exists already: name a new folder"
    mkdir -p -- "$keep"
    folder=$(cd -- "$keep" && pwd)
else
    folder=$scratch/cd
    mkdir "$folder"
fi
cp -a -- "$cd_dir/." "$folder/"
# The launcher a CD carries, whatever the folder held: file names are found regardless of case on a disc.
find "$folder" -maxdepth 1 -iname install.exe -delete
if [ -n "$brand" ]; then
    "$cdres" brand "$program" "$brand" "$folder/Install.exe" || die "the brand file could not be applied (above)"
else
    cp -- "$program" "$folder/Install.exe"
fi
size=$(stat -c %s "$folder/Install.exe")
[ "$size" -le $size_limit ] ||
    die "the branded program is $size bytes, more than the $size_limit the CD's launcher may take: use an icon of fewer or smaller images (16, 32 and 48 pixels)"
echo "make-cd: Install.exe $size bytes"
"$cdres" version "$folder/Install.exe" | sed -n 's/^\(CompanyName\|ProductName\|FileDescription\|FileVersion\): /make-cd:   \1: /p'

if [ -n "$signing" ]; then
    description=$("$cdres" version "$folder/Install.exe" | sed -n 's/^ProductName: //p')
    sign=(osslsigncode sign -h sha256 -n "$description")
    if [ -n "$pfx" ]; then sign+=(-pkcs12 "$pfx"); else sign+=(-certs "$cert" -key "$key"); fi
    [ -z "$password" ] || sign+=(-readpass "$password")
    [ -z "$timestamp" ] || sign+=(-ts "$timestamp")
    "${sign[@]}" -in "$folder/Install.exe" -out "$scratch/signed.exe" >"$scratch/sign.log" 2>&1 ||
        { cat "$scratch/sign.log" >&2; die "signing failed"; }
    mv -- "$scratch/signed.exe" "$folder/Install.exe"
    echo "make-cd: signed ($(stat -c %s "$folder/Install.exe") bytes)"

    # The signature must verify: against the given or the system's trusted certificates, else against
    # the signing certificate's own chain (a test certificate, which Windows does not trust).
    chain=$scratch/chain.pem
    if [ -n "$pfx" ]; then
        passin=(-passin pass:)
        [ -z "$password" ] || passin=(-passin "file:$password")
        openssl pkcs12 -in "$pfx" -nokeys "${passin[@]}" -out "$chain" 2>/dev/null ||
            openssl pkcs12 -legacy -in "$pfx" -nokeys "${passin[@]}" -out "$chain" 2>/dev/null ||
            die "the certificates of $pfx cannot be read"
    else
        openssl x509 -in "$cert" -out "$chain" 2>/dev/null ||
            openssl x509 -inform DER -in "$cert" -out "$chain" 2>/dev/null || die "$cert is no certificate"
        [ "$(grep -c 'BEGIN CERTIFICATE' "$cert" 2>/dev/null || echo 0)" -le 1 ] || cp -- "$cert" "$chain"
    fi
    verify=(osslsigncode verify -in "$folder/Install.exe")
    if [ -n "$ca" ]; then
        "${verify[@]}" -CAfile "$ca" >"$scratch/verify.log" 2>&1 ||
            { cat "$scratch/verify.log" >&2; die "the signature does not verify against $ca"; }
        echo "make-cd: the signature verifies against $ca"
    elif "${verify[@]}" >"$scratch/verify.log" 2>&1; then
        echo "make-cd: the signature verifies against the system's trusted certificates"
    elif "${verify[@]}" -CAfile "$chain" >"$scratch/verify.log" 2>&1; then
        echo "make-cd: the signature verifies against its own certificate only: Windows will call the publisher" \
            "unknown unless the certificate comes from a certification authority it trusts"
    else
        cat "$scratch/verify.log" >&2
        die "the signature does not verify"
    fi
    size=$(stat -c %s "$folder/Install.exe")
    [ "$size" -le $size_limit ] ||
        echo "make-cd: warning: with its signature the program is $size bytes, more than $size_limit" >&2
fi

"$repo/scripts/make-cd-image.sh" "$folder" "$image" "$label"
echo "make-cd: $image"
[ -z "$keep" ] || echo "make-cd: the CD folder is $folder"
