unit ScreenLayouts;

new backup copy river dear the harbour as thanks window of program
regards old manual garden chapter budget last is will modem
and with printer harbour menu modem and member north guide early
garden please quiet drive summer large winter evening meeting
window budget kitchen note program letter can drive as river
board as program window chapter south in at river backup price
holiday family as letter office as drive price summer office
year modem menu keyboard holiday family report window screen
to note new screen label manual year regards small quarter the
winter year office label and morning order garden volume for
by backup invoice manual will small quiet disk catalog message
month guide late busy folder note order busy invoice board total
month at chapter a update can label for from thanks disk volume
update travel busy week report file and archive page to keyboard
by price with member dear garden busy north south upload a disk
download letter release first message as small member travel
total late copy message download month will program first family
holiday program invoice large modem evening total to chapter
as program keyboard order quiet with to release from a large
for message chapter friend guide the by from download holiday
chapter plan window north at meeting and from order for to modem
first friend new south in year winter and meeting summer update
price copy holiday volume price price label of disk order backup
will travel large month by from as as at south is version by
river drive south as travel a at invoice south in week printer
thanks with holiday message on member last north screen update
on keyboard page label report dear travel folder page river
harbour dear large disk north by chapter the version on window
folder download account report upload budget volume meeting
friend north dear quiet plan travel was large window label will
evening disk upload page thanks first south the at guide plan
guide month summer disk order regards harbour meeting new new
order was budget copy guide large to order large regards please
screen label south please archive office update year account
friend with note quiet chapter evening kitchen from keyboard
message small update meeting holiday by label quiet note quiet
menu letter old board regards copy please plan on the busy to
backup backup account order small holiday at dear busy label
was early new version please invoice as version volume year
meeting winter was printer travel morning letter guide printer
page late and menu busy and year board volume update from upload
quarter late is in order winter of large can invoice invoice
large and north version is river update guide by at year quiet
board window version the morning invoice window quiet year winter
small note river evening menu note drive note on price download
report a order of file version download catalog drive modem
in manual keyboard file holiday evening morning letter last
budget late early river guide the the printer letter a plan
file office copy invoice note account new with to label office
month week page price summer as holiday printer printer a office
large printer south version evening meeting garden evening in
printer small update to is budget can drive a message update
by north garden drive update menu folder catalog small river
version a as chapter on of report download year screen page
copy by report menu year modem the evening family south catalog
backup letter board printer dear at week week plan garden year
family program large guide month the year travel version invoice
report modem office page busy and download on evening morning
volume regards year on with release board south week in can
was printer new summer menu office large copy download regards
garden drive a with travel copy account label travel letter
menu regards plan with as disk north file drive on screen file
family folder message as thanks drive small small kitchen version
office busy update quiet will garden evening will the on summer
last office quarter of volume by old first invoice drive backup
large chapter can total late new note quiet family quiet month
will drive total will first account quiet file version regards
message last week manual budget early will menu copy for the
week disk download disk manual by river of was summer holiday
letter thanks version can and catalog upload was release new
winter dear printer board page evening release thanks manual
winter version for regards update with board early was as catalog
page screen friend old menu is first will south menu month board
disk volume at quiet large dear backup large office folder month
chapter price folder drive manual river meeting please printer
by member first program and modem from update board first kitchen
archive regards can board letter disk late family please first
holiday drive river late in please total thanks large thanks
member is the old and budget catalog month of version order
letter version with note and a invoice with kitchen regards
