# SPDX-License-Identifier: MIT
# Reads the syntax tree that `shfmt --tojson` makes of a shell script and prints (with jq -r) what the
# script runs, a line each, its fields split by tabs: "name LINE COMMAND" for each command it calls by
# name, "script LINE BASE64" for shell code in a string (sh -c, bash -c, trap), "function 0 NAME" for
# each function it defines. Used by check-commands.sh.

# The text of a word part, or null when it holds an expansion.
def literal:
  if .Type == "Lit" or .Type == "SglQuoted" then .Value
  elif .Type == "DblQuoted" then ([.Parts[]? | literal] | if any(. == null) then null else join("") end)
  else null end;

# A word as {w: its text or null, h: its literal beginning, p: whether it is one parameter alone}.
def word:
  [.Parts[] | literal] as $parts
  | {w: (if any($parts[]; . == null) then null else $parts | join("") end),
     h: (reduce $parts[] as $x ({t: "", open: true};
           if .open and $x != null then .t += $x else .open = false end) | .t),
     p: ((.Parts | length) == 1
         and (.Parts[0].Type == "ParamExp"
              or (.Parts[0].Type == "DblQuoted" and (.Parts[0].Parts | length) == 1
                  and .Parts[0].Parts[0].Type == "ParamExp")))};

# Commands that run the command their arguments name, after options, assignments and numbers.
def wrappers: ["env", "exec", "nice", "nohup", "timeout", "within", "sudo", "xargs", "unshare", "setsid",
               "command", "stdbuf"];

def past_options:
  until(length == 0 or ((.[0].h | startswith("-")) or (.[0].h | contains("="))
                        or ((.[0].w // "") | test("^[0-9.]+[smhd]?$")) | not); .[1:]);

# The commands of a call's words. `optional`: the words follow a lone parameter, which may stand for
# a wrapper such as an empty or "sudo" $sudo: a next literal word that is no option is a command too.
def commands($line; $optional):
  if length == 0 then empty
  else .[0] as $c | .[1:] as $rest
  | if $c.w == null then (if $c.p then ($rest | commands($line; true)) else empty end)
    elif $optional and ($c.w | startswith("-")) then empty
    elif $c.w == "command" and (($rest[0].w // "") | test("^-[vV]")) then empty  # a probe, not a call
    elif ($c.w | IN(wrappers[])) then {line: $line, name: $c.w}, ($rest | past_options | commands($line; false))
    elif ($c.w | IN("sh", "bash")) and ($rest[0].w // "") == "-c" then
      {line: $line, name: $c.w}, (if $rest[1].w != null then {line: $line, script: $rest[1].w} else empty end)
    elif $c.w == "trap" then (if ($rest[0].w // "") != "" and ($rest[0].w | startswith("-") | not)
                              then {line: $line, script: $rest[0].w} else empty end)
    else {line: $line, name: $c.w} end
  end;

(.. | objects | select(.Type == "CallExpr") | .Pos.Line as $line | [.Args[]? | word] | commands($line; false)
 | if .name then "name\t\(.line)\t\(.name)" else "script\t\(.line)\t\(.script | @base64)" end),
(.. | objects | select(.Type == "FuncDecl") | "function\t0\t\(.Name.Value)")
