#!/usr/bin/env bash
# scripts/make-cd.sh on the sample CD, as an author runs it: a brand file and a code-signing certificate
# that this test makes, in both forms (PKCS#12 and PEM with a password-protected key). The image must
# hold the branded, signed program, which must verify and stay within the CD's size; and the run must
# stop, making nothing, where an author's mistake would spoil the disc. The signed CD folder is left in
# <out-folder>/cd for the i686 tier, which starts its program.
#
#   check-make-cd.sh <repository> <build> <cd-folder> <out-folder>
set -euo pipefail
repo=${1:?}
build=${2:?}
cd_dir=${3:?}
out=${4:?}
make_cd=$repo/scripts/make-cd.sh
cdres=$build/tools/cdres/cdres
export LAUNCHER_BUILD_DIR=$build

rm -rf -- "$out"
mkdir -p -- "$out/keys"
keys=$out/keys
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A code-signing certificate of the test's own, its key protected by a password kept in a file.
printf 'test-only-%s\n' "$RANDOM$RANDOM" >"$keys/password"
cp "$keys/password" "$keys/password-out" # openssl reads each password file once
openssl req -x509 -newkey rsa:2048 -days 2 -subj "/CN=Fotona Imaging test certificate" \
    -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" \
    -passout "file:$keys/password" 2>/dev/null
openssl pkcs12 -export -inkey "$keys/key.pem" -passin "file:$keys/password" -in "$keys/cert.pem" \
    -out "$keys/cert.pfx" -passout "file:$keys/password-out"

cp "$cd_dir/SP2400/install.ico" "$keys/brand.ico"
cat >"$keys/brand.ini" <<'EOF'
[BRAND]
COMPANY=Fotona Imaging
PRODUCT=FS-900 Scanner Setup
DESCRIPTION=FS-900 installation CD
VERSION=2.1.0.7
COPYRIGHT=Copyright (C) 2027 Fotona Imaging
ICON=brand.ico
EOF

# Both forms of the certificate; the PFX run's folder is the one the i686 tier starts.
for form in pfx pem; do
    if [ $form = pfx ]; then
        signing=(--pfx "$keys/cert.pfx")
        folder=$out/cd
    else
        signing=(--cert "$keys/cert.pem" --key "$keys/key.pem")
        folder=$out/cd-pem
    fi
    log=$out/make-cd-$form.log
    if ! "$make_cd" "$cd_dir" "$out/$form.iso" --brand "$keys/brand.ini" "${signing[@]}" \
        --password-file "$keys/password" --folder "$folder" >"$log" 2>&1; then
        cat "$log"
        fail "make-cd.sh with a $form certificate"
        continue
    fi
    program=$folder/Install.exe
    osslsigncode verify -in "$program" -CAfile "$keys/cert.pem" >"$out/verify-$form.log" 2>&1 ||
        fail "$form: the signature does not verify ($(tail -1 "$out/verify-$form.log"))"
    grep -q 'Fotona Imaging test certificate' "$out/verify-$form.log" || fail "$form: not signed by the test's certificate"
    version=$("$cdres" version "$program")
    for line in "CompanyName: Fotona Imaging" "ProductName: FS-900 Scanner Setup" \
        "FileDescription: FS-900 installation CD" "FileVersion: 2.1.0.7" "FileVersion (fixed): 2.1.0.7"; do
        grep -qxF "$line" <<<"$version" || fail "$form: the version block lacks \"$line\""
    done
    size=$(stat -c %s "$program")
    [ "$size" -le 294912 ] || fail "$form: the signed program is $size bytes, more than 288 KB"
    isoinfo -J -x /Install.exe -i "$out/$form.iso" >"$out/image-$form.exe"
    cmp -s "$out/image-$form.exe" "$program" || fail "$form: the image's Install.exe is not the signed one"
    grep -q 'BEGIN\|PRIVATE' <(isoinfo -J -f -i "$out/$form.iso") && fail "$form: key material on the image"
    echo "$form: $(grep -E 'signed|verifies' "$log" | tr '\n' ' ')"
done
grep -q 'against its own certificate only' "$out/make-cd-pfx.log" ||
    fail "make-cd.sh does not say that a test certificate verifies against itself only"

# Mistakes that must stop the run before anything is made: each row breaks one thing.
broken=$out/broken-cd
cp -a "$cd_dir" "$broken"
sed -i 's/^INSTALL=1,%5/INSTALLED=1,%5/' "$broken/SP2400/AP.INI" # cdcheck: no [DEVICE] INSTALL
rows=(
    "a CD with errors|$broken|--pfx $keys/cert.pfx --password-file $keys/password"
    "a wrong password|$cd_dir|--pfx $keys/cert.pfx --password-file $keys/brand.ini"
    "a brand file with a misspelt key|$cd_dir|--brand $keys/bad-brand.ini"
)
sed 's/^COMPANY=/COMPNY=/' "$keys/brand.ini" >"$keys/bad-brand.ini"
for row in "${rows[@]}"; do
    IFS='|' read -r name folder options <<<"$row"
    rm -f "$out/stopped.iso"
    # shellcheck disable=SC2086
    if "$make_cd" "$folder" "$out/stopped.iso" $options >"$out/stopped.log" 2>&1; then
        fail "$name: make-cd.sh went on"
    elif [ -e "$out/stopped.iso" ]; then
        fail "$name: an image was made"
    else
        echo "$name: stopped ($(grep 'make-cd:\|cdres:' "$out/stopped.log" | tail -1))"
    fi
done
# A private key inside the CD folder would go onto the disc.
cp "$keys/key.pem" "$broken/key.pem"
sed -i 's/^INSTALLED=1,%5/INSTALL=1,%5/' "$broken/SP2400/AP.INI"
rm -f "$out/stopped.iso"
if "$make_cd" "$broken" "$out/stopped.iso" --cert "$keys/cert.pem" --key "$broken/key.pem" \
    --password-file "$keys/password" >"$out/stopped.log" 2>&1; then
    fail "a key in the CD folder: make-cd.sh went on"
elif ! grep -q 'would be on the disc' "$out/stopped.log" || [ -e "$out/stopped.iso" ]; then
    fail "a key in the CD folder was not refused as such"
else
    echo "a key in the CD folder: stopped ($(tail -1 "$out/stopped.log"))"
fi
rm -rf "$broken"

[ $failures -eq 0 ] && echo "make-cd.sh: branded, signed and verified images in both forms; every mistake stopped it"
exit $((failures > 0))
