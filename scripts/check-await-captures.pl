#!/usr/bin/env perl
# g++ 12 destroys a temporary closure (or brace-built aggregate) that appears inside a co_await expression
# twice. Closures that capture only `this` or references are harmless; any other capture (a handle, a
# shared pointer, a string) is a double free waiting to happen. Name the lambda before the co_await.
# Usage: check-await-captures.pl DIR...   (exit 1 and a list of places when any is found)
use strict;
use warnings;
use File::Find;

my @files;
find(sub { push @files, $File::Find::name if /\.(cpp|h)$/ }, @ARGV);
my $bad = 0;
for my $file (sort @files) {
    open(my $fh, '<', $file) or die "$file: $!";
    local $/;
    my $text = <$fh>;
    close $fh;
    $text =~ s{//[^\n]*}{}g;    # comments out of the way
    while ($text =~ /\bco_await\b([^;]*);/gs) {
        my $expr = $1;
        my $at = $-[0];
        while ($expr =~ /(?<![\w\]\)])\[([^\[\]]*)\]\s*(?=\(|\{|mutable|->)/g) {
            my $caps = $1;
            my @items = grep { length } map { s/^\s+|\s+$//gr } split /,/, $caps;
            my @owning = grep { $_ ne 'this' && !/^&/ } @items;
            next unless @owning;
            my $line = 1 + (() = substr($text, 0, $at) =~ /\n/g);
            print "$file:$line: lambda capturing [" . join(', ', @owning) . "] inside a co_await expression\n";
            $bad = 1;
        }
    }
}
exit $bad;
