#!/usr/bin/env perl
# SDL and OpenGL stay in their two folders, src/Engine/Render/GL and src/Engine/Platform/SDL. No other file of the
# tree (engine, game, apps, tests, benchmarks) includes an SDL, GL or epoxy header, directly or through a header of
# those two folders: the headers there that others include (the renderer's, the platform's) carry no GL or SDL.
# Usage: check-platform-headers.pl   (from the source root; exit 1 and a list of places when any is found)
use strict;
use warnings;
use File::Find;

my $inside = qr{^src/Engine/(?:Render/GL|Platform/SDL)/};
my $foreign = qr{^\s*#\s*include\s*[<"](?:SDL|GL/|epoxy/|EGL/|GLES)};
my %includes;    # file => [ [line number, text, included path] ]
my @files;
find(sub { push @files, $File::Find::name =~ s{^\./}{}r if /\.(?:cpp|h|hpp|cc)$/ }, grep { -d } qw(src apps tests bench));
for my $file (sort @files) {
    open(my $fh, '<', $file) or die "$file: $!";
    while (my $line = <$fh>) {
        next unless $line =~ /^\s*#\s*include\s*[<"]([^>"]+)[>"]/;
        my $path = $1;
        push @{ $includes{$file} }, [ $., $line =~ s/\s+$//r, $path ];
    }
    close $fh;
}

# The headers of the two folders that bring SDL or GL in, directly or through one another.
my %tainted;
my $changed = 1;
while ($changed) {
    $changed = 0;
    for my $file (grep { $_ =~ $inside && $_ =~ /\.h(?:pp)?$/ } keys %includes) {
        next if $tainted{$file};
        for my $inc (@{ $includes{$file} }) {
            if ($inc->[1] =~ $foreign || $tainted{"src/$inc->[2]"}) {
                $tainted{$file} = $inc->[1];
                $changed = 1;
                last;
            }
        }
    }
}

my $bad = 0;
for my $file (sort keys %includes) {
    next if $file =~ $inside;
    for my $inc (@{ $includes{$file} }) {
        my ($n, $text, $path) = @$inc;
        if ($text =~ $foreign) {
            print "$file:$n: $text (SDL and GL belong in src/Engine/Render/GL and src/Engine/Platform/SDL)\n";
            $bad = 1;
        } elsif ($tainted{"src/$path"}) {
            print "$file:$n: $text brings in SDL or GL (src/$path: $tainted{\"src/$path\"})\n";
            $bad = 1;
        }
    }
}
exit $bad;
