# fish completion of orvantis: its commands and their parts, each one's options, the
# choices of an option's value, and file and directory names where an option takes one.
# Made at build time from the program's own table of commands (completion/generate.sh).

# The path the words before the cursor name ("orvantis", "orvantis schedule", "orvantis
# compare amounts"): the command after the program's options, then its part when the next
# word is one. An option's value is passed over.
function __orvantis_path
    set -l path orvantis
    set -l parted 0
    set -l skip 0
    for word in (commandline -opc)[2..-1]
        if test $skip = 1
            set skip 0
        else if string match -q -- '-*' $word
            if contains -- "$path $word" $__orvantis_valued
                set skip 1
            end
        else if test "$path" = orvantis
            set path "orvantis $word"
        else if test $parted = 0
            set parted 1
            set -l index (contains -i -- $path $__orvantis_parts)
            if test -n "$index"; and contains -- $word (string split ' ' -- $__orvantis_parts[(math $index + 1)])
                set path "$path $word"
            end
        end
    end
    echo $path
end

function __orvantis_at
    test (__orvantis_path) = "$argv[1]"
end

# The table: pairs of a path and the parts it goes on with, the options that take a value,
# then one line a candidate.
set -g __orvantis_parts
set -g __orvantis_valued
complete -c orvantis -f
@TABLE@
