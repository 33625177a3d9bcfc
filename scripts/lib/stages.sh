# Sourced by the test scripts. `stage NAME COMMAND...` runs one stage of a run between a header and
# a closing line that gives its elapsed time, so that a failure deep in a long log can be placed.
# `last_stage NAME COMMAND...` first lists the stages so far with their times, then runs the run's
# last stage with a header only: CI reads the closing line of the last test run, which must stay
# the last line of the output.

stage_results=()

stage_minutes() {
    printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

stage() {
    local name=$1 started=$SECONDS status=0
    shift
    printf '\n===== %s (at %s)\n' "$name" "$(stage_minutes "$SECONDS")"
    "$@" || status=$?
    local took
    took=$(stage_minutes $((SECONDS - started)))
    if ((status)); then
        printf '===== %s: FAILED (exit status %d) after %s\n' "$name" "$status" "$took"
        return "$status"
    fi
    printf '===== %s: done in %s\n' "$name" "$took"
    stage_results+=("$(printf '%-45s %s' "$name" "$took")")
}

last_stage() {
    local name=$1 result
    shift
    if ((${#stage_results[@]})); then
        printf '\n===== stages so far\n'
        for result in "${stage_results[@]}"; do
            printf '  %s\n' "$result"
        done
    fi
    printf '\n===== %s (at %s; its closing line is the result of the run)\n' "$name" "$(stage_minutes "$SECONDS")"
    "$@"
}
