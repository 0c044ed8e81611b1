program TestReports;

file program for regards label large keyboard early regards
member at catalog kitchen screen new the total first thanks
busy on meeting message last note old keyboard label large busy
will late disk new message to was is late friend price late
for and file page report order will was first late copy winter
member a to is to disk disk friend from holiday river year the
screen morning quarter archive office menu manual holiday can
quarter copy busy can by week family chapter by total new of
old to screen release copy by will evening a harbour volume
price window the file last invoice guide regards year old as
dear guide printer message folder printer year please file as
first month regards message member winter archive will and price
plan page late and order last folder holiday release on quiet
winter regards morning message release budget report late for
quiet meeting message last for budget label the from from plan
download north garden holiday guide copy archive and year south
window at from quarter a page busy quarter and keyboard harbour
plan large kitchen can kitchen week manual can message file
late small on family early and report was last menu account
evening total please backup meeting thanks can thanks to was
garden dear member version as dear garden backup family by with
price plan plan garden please can chapter order river busy label
thanks as kitchen upload on to upload harbour account first
manual family dear dear screen version upload screen in volume
can was order chapter month manual guide manual a note download
