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

# `stage_beside NAME COMMAND...` starts a stage beside the ones already running; its output is kept
# in a file and printed whole by `wait_for_stages`, in the order the stages started, so that the
# stages' lines never mix. wait_for_stages fails when any of them failed.
stages_beside=()

stage_beside() {
    local name=$1 output
    shift
    output=$(mktemp)
    (stage "$name" "$@") > "$output" 2>&1 &
    stages_beside+=("$!|$name|$output")
    printf '\n===== %s: started beside the others (at %s); its output follows once it has ended, a line a minute on its progress until then\n' \
        "$name" "$(stage_minutes "$SECONDS")"
}

# The stages' own output waits in files until they end, so while any of them runs a line a minute
# says where each one stands (its current step and the last line it wrote): a long build or test
# run is then told apart from a hang.
progress_interval=${VETRA_PROGRESS_INTERVAL:-60}

stage_progress() {
    local output=$1 step last
    step=$(sed -n 's/^===== \(.*\) (at [0-9ms]*)$/\1/p' "$output" | tail -n 1)
    last=$(tail -c 8192 "$output" | tr -d '\r' | tr -c '[:print:]\n' ' ' | grep -v '^[[:space:]]*$' | tail -n 1 | cut -c 1-110)
    printf '%s%s' "${step:+$step: }" "${last:-(nothing yet)}"
}

report_stages_until_ended() {
    local entry pid name output running next=$((SECONDS + progress_interval))
    while :; do
        running=0
        for entry in "${stages_beside[@]}"; do
            IFS='|' read -r pid name output <<< "$entry"
            ! kill -0 "$pid" 2> /dev/null || running=1
        done
        ((running)) || return 0
        if ((SECONDS >= next)); then
            printf -- '----- at %s, still running:\n' "$(stage_minutes "$SECONDS")"
            for entry in "${stages_beside[@]}"; do
                IFS='|' read -r pid name output <<< "$entry"
                if kill -0 "$pid" 2> /dev/null; then
                    printf '  %s > %s\n' "$name" "$(stage_progress "$output")"
                else
                    printf '  %s > ended; its output follows below\n' "$name"
                fi
            done
            next=$((SECONDS + progress_interval))
        fi
        sleep 2
    done
}

wait_for_stages() {
    local entry pid name output took failed=0
    report_stages_until_ended
    for entry in "${stages_beside[@]}"; do
        IFS='|' read -r pid name output <<< "$entry"
        wait "$pid" || failed=1
        cat "$output"
        took=$(sed -n 's/^===== .*: done in //p' "$output" | tail -n 1)
        stage_results+=("$(printf '%-45s %s' "$name" "${took:-FAILED}")")
        rm -f "$output"
    done
    stages_beside=()
    return "$failed"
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
