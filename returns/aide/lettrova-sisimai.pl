# Lettrova's bounce analysis: Sisimai over the messages the program reads from the sender's
# mailbox, one process for a whole reading. In: each message as its length in bytes on a line,
# then its bytes. Out: "PRET <Sisimai's version>" once, then for each message one line
# "R" + tab-separated fields per recipient Sisimai found, and "FIN".
use strict;
use warnings;

my $charge = eval {
    require Sisimai;
    require Sisimai::Message;
    require Sisimai::Data;
    1;
};
if (!$charge) {
    print STDERR "Sisimai absent\n";
    exit 3;
}
binmode STDIN;
binmode STDOUT;
$| = 1;
print "PRET\t" . Sisimai->version . "\n";

# A tab or a line end inside a field would break the record.
sub champ {
    my $v = shift // '';
    $v = "$v";
    utf8::encode($v) if utf8::is_utf8($v);
    $v =~ s/[\t\r\n]+/ /g;
    $v =~ s/\A\s+|\s+\z//g;
    return $v;
}

while (defined(my $ligne = <STDIN>)) {
    chomp $ligne;
    last unless $ligne =~ /\A(\d+)\z/;
    my $reste = $1;
    my $message = '';
    while ($reste > 0) {
        my $lu = read(STDIN, $message, $reste, length $message);
        exit 4 unless $lu;
        $reste -= $lu;
    }
    my $sortie = '';
    # A message Sisimai cannot take apart is none of its kind: nothing is said of it.
    eval {
        my $lu = Sisimai::Message->new('data' => $message);
        my $donnees = $lu ? Sisimai::Data->make('data' => $lu) : undef;
        for my $d (@{ $donnees // [] }) {
            $sortie .= join("\t", 'R',
                map { champ($_) } (
                    $d->recipient ? $d->recipient->address : '',
                    $d->reason, $d->deliverystatus, $d->action, $d->replycode,
                    $d->diagnosticcode, $d->messageid, $d->feedbacktype, $d->smtpagent,
                    $d->rhost)) . "\n";
        }
        1;
    } or $sortie = '';
    print $sortie . "FIN\n";
}
