#!/usr/bin/env bash
# tools/screenshot.sh [folder] [--windows]: screenshots of the program under Xvfb (default
# folder: ./screenshots).
#
# Without --windows: lays out a temporary application directory and starts the program there
# twice: unregistered, it shows the login window (login.png); with a registration row of a
# completing unit, the login passes straight to the main frame (main.png).
#
# With --windows: the front-end test ProgramScreens.Shoot walks a registered management
# organisation through its windows on the Xvfb screen and saves login.png, main.png,
# glrz_page1.png (the registration form), glrz_unit_city.png and glrz_unit_bw.png (its
# drop-down lists of provinces and of superior departments),
# glrz_page2.png (the units' list), selectunit.png (the unit picker), vuzo.png (the record
# window) with lr_year_lb.png, find.png, vuzo_sort.png, jsxh_prompt.png and jsxh_prompt_auto.png
# (its dialogs) and vuzo_added.png (a record added to it), syst_import.png (the code-table update
# with its list open), sjzl.png (data reorganisation) and
# show_shjg.png (its report), help.png, unit.png (the unit list), unit_2.png (its sub-units) and
# unitexpert.png
# (its experts), sjbf.png (the backup with its drive list), pwinput.png (the restore's password
# gate), sjhf.png (the restore), sjdr_loaded.png (the data import with a loaded package) and
# sjdc_page1.png (the export window's list of records not yet exported), sjdc_page2.png (its page
# of exported records with two batches chosen), tjbb.png (the statistics window with a stored
# report), tjbb_prompt.png (the extraction box in front of it) and save_prompt.png (the box of a
# file being written), tjbb_preview_cover.png, tjbb_preview_cover_50.png, tjbb_preview_b1.png
# and tjbb_preview_b1_50.png (its preview of the cover and of Table 1 at 100 and 50 percent)
# and print_page.png (the print options), cgzs_print_units.png and cgzs_print_person.png (the
# certificate window with its unit list open and with the person certificate), saveas.png (its
# save-as dialog), tjbb_sb.png (its upload dialog with the tree of "/" shown), query.png (the query
# workbench after a retrieval), query_sjdc.png (its query-result export with a target folder) and
# selitem_saveas.png (its column save-as dialog with fields on both sides);
# ProgramScreens.OverviewEditor saves overview_a_1.png, overview_a_2.png (applied technology,
# each page of long texts) and overview_s_1.png, overview_s_2.png (soft science);
# ProgramScreens.SectionEditor saves section_lxpjjl.png, section_pjjl_jcll.png,
# section_zscqcgyy.png, section_dywcdw.png and section_dywcdw_jcll.png;
# ProgramScreens.ChildEditors saves multi_zyyzry.png, multi_jdwyhmd.png, multi_hzwcdw.png,
# multi_zlqk.png (the multi-row editor's four lists), jdzs.png (the certificate-content editor)
# and dfjhxx_choice.png (the plan class picker); the
# DataWindow test saves dw_freeform.png, dw_grid.png and dw_dddw.png beside them, and the
# section forms' test lxpjjl.png, pjjl_jcll.png, zscqcgyy_status3.png, zscqcgyy_method7.png,
# dywcdw_qy.png, dywcdw.png, dywcdw_jcll_qy.png and dywcdw_jcll.png, and the unit forms' test
# unit_detail.png, unit_detail_2.png, selectfl.png and unit_filltxt.png.
# DetailViewScreens.Shoot saves detail_overview.png, detail_zscqcgyy_shown.png,
# detail_zscqcgyy_hidden.png and detail_jdzs.png (the record detail view). FormPathScreens.Shoot
# saves paths_dddw_cgmj.png (the overview form's secrecy list open), paths_item_130.png (the
# project form scrolled to a field below its foot, typed into), paths_persons_added.png (the
# persons' list after two adds) and paths_unit_detail.png (a unit's detail form opened by a
# double click in the unit list).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
windows=false
folder=screenshots
for arg in "$@"; do
    case "$arg" in
        --windows) windows=true ;;
        *) folder=$arg ;;
    esac
done
out=$(realpath -m "$folder")
mkdir -p "$out"
cmake -S . -B build -G Ninja >/dev/null

if $windows; then
    cmake --build build -j "$(nproc)" --target test_qt
    VEMO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
        "$root/build/tests/test_qt" --gtest_filter='ProgramScreens.*:DataWindowQt.Screens:SectionFormScreens.*:UnitForms.Screens:DetailViewScreens.*:FormPathScreens.*'
    ls "$out"/*.png
    exit 0
fi

cmake --build build -j "$(nproc)" --target vemo9_setup vemo9_program
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'screen-shot-1\nscreen-shot-2\n' |
    "$root/build/app/vemo9-setup" --passwords-from - "$tmp/app" >/dev/null

# Starts the program in the application directory under a fresh Xvfb screen and saves the
# whole screen after it has settled.
shoot() {
    (cd "$tmp/app" && xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        "$0" & pid=$!
        sleep 3
        import -window root "$1"
        kill $pid
        wait $pid 2>/dev/null || true' "$root/build/app/vemo9" "$1")
    echo "$1"
}

shoot "$out/login.png"
python3 - "$tmp/app/vemo9.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO userid (unit_code, unit_name, unit_level) VALUES ('101', '示例单位', '2')")
db.commit()
PY
shoot "$out/main.png"
