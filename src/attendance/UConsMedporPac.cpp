/*
 * Looks up one patient by code and shows, read only, the identification data and the list of
 * booked consultations. The code field drives everything: leaving it, or picking a patient in the
 * search window, runs edt_cod_pacExit, which clears the window, reads the patient and then opens
 * cdsConsPac. The dataset holds no fixed query; its BeforeOpen handler sets the SQL and reads the
 * code from the same field, so the field must hold the code before Open is called. The event
 * filter on that field handles the keyboard side: F2 for the search and the refusal of characters
 * that are not digits.
 */
#include "UConsMedporPac.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConsMedporPac);

TfrmConsMedporPac::TfrmConsMedporPac(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConsMedporPac"));
    setWindowTitle(QStringLiteral("Consulta por Pacientes"));
    cdsConsPac = new TClientDataSet(this, QStringLiteral("cdsConsPac"));
    // Without the data module the window is still built, but the dataset gets no connection here.
    if (dmConexao) cdsConsPac->SetConnection(&dmConexao->SQLConexao);
    cdsConsPac->Tag = 1;
    // The query and its parameter are set at each opening, so a reopened list follows whatever
    // code the field holds then.
    cdsConsPac->BeforeOpen = [this](TClientDataSet&) { cdsConsPacBeforeOpen(); };

    edt_cod_pac = componente<QLineEdit>(this, "edt_cod_pac");
    btnPesquisaPacientes = componente<QToolButton>(this, "btnPesquisaPacientes");
    btnPesquisaPacientes->setText(QStringLiteral("..."));
    // A click on the button leaves the focus where it is, so it does not count as leaving the code
    // field and start a lookup before the search window opens.
    btnPesquisaPacientes->setFocusPolicy(Qt::NoFocus);
    auto le = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        return e;
    };
    edtNome = le("edtNome");
    edtLogradouro = le("edtLogradouro");
    edtNumero = le("edtNumero");
    edtBairro = le("edtBairro");
    edtMunicipio = le("edtMunicipio");
    edtFone = le("edtFone");
    edtNascimento = le("edtNascimento");
    edtIdade = le("edtIdade");
    edtSexo = le("edtSexo");
    edtCartaoSus = le("edtCartaoSus");
    edtRG = le("edtRG");
    edtAgente = le("edtAgente");
    grdConsPac = componente<QTableView>(this, "grdConsPac");
    // Four columns go to the grid; the unit's name (NFAN) comes with the same query but is shown
    // in the separate field bound below.
    m_modelo = new TDataSetModel(cdsConsPac, this);
    m_modelo->SetColumns({QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("ESP"), QStringLiteral("MED")},
                         {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Especialidade"),
                          QStringLiteral("Profissional")});
    grdConsPac->setModel(m_modelo);
    grdConsPac->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsPac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConsPac->horizontalHeader()->setStretchLastSection(true);
    dbedtUnidade = le("dbedtUnidade");
    DataBinding::bindEdit(dbedtUnidade, cdsConsPac, QStringLiteral("NFAN"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Lays out one row of label and field, with an optional second pair in columns 2 and 3, and
    // moves linha on. Without w2 those columns stay empty, as in the agent's row.
    auto par = [&](const QString& t1, QWidget* w1, const QString& t2 = QString(), QWidget* w2 = nullptr) {
        g->addWidget(rotulo(t1, w1, this), linha, 0);
        g->addWidget(w1, linha, 1);
        if (w2) {
            g->addWidget(rotulo(t2, w2, this), linha, 2);
            g->addWidget(w2, linha, 3);
        }
        ++linha;
    };
    // The first row is placed by hand because the search button takes column 2, where par puts a
    // label. The linha++ in its last call makes par start at row 1.
    g->addWidget(rotulo(QStringLiteral("Paciente:"), edt_cod_pac, this), linha, 0);
    g->addWidget(edt_cod_pac, linha, 1);
    g->addWidget(btnPesquisaPacientes, linha, 2);
    g->addWidget(edtNome, linha++, 3);
    par(QStringLiteral("Logradouro:"), edtLogradouro, QStringLiteral("Número:"), edtNumero);
    par(QStringLiteral("Bairro:"), edtBairro, QStringLiteral("Municipio:"), edtMunicipio);
    par(QStringLiteral("Telefone:"), edtFone, QStringLiteral("Nascimento:"), edtNascimento);
    par(QStringLiteral("Idade:"), edtIdade, QStringLiteral("Sexo:"), edtSexo);
    par(QStringLiteral("Cartão do Sus:"), edtCartaoSus, QStringLiteral("Número do RG:"), edtRG);
    par(QStringLiteral("Agente de Saúde:"), edtAgente);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdConsPac, 1);
    auto* rodape = new QGridLayout;
    rodape->addWidget(rotulo(QStringLiteral("Unidade.:"), dbedtUnidade, this), 0, 0);
    rodape->addWidget(dbedtUnidade, 0, 1);
    principal->addLayout(rodape);
    resize(700, 500);

    connect(btnPesquisaPacientes, &QToolButton::clicked, this, &TfrmConsMedporPac::btnPesquisaPacientesClick);
    // Sends the code field's key and focus events through eventFilter; without it neither F2 nor
    // leaving the field would do anything here.
    edt_cod_pac->installEventFilter(this);
}

void TfrmConsMedporPac::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A window shown again starts with no patient data, though a code typed earlier stays in its
    // field.
    limpa();
}

// Empties everything that depends on the patient. edt_cod_pac is left out on purpose of the list,
// since edt_cod_pacExit calls this first and reads the code afterwards.
void TfrmConsMedporPac::limpa()
{
    for (QLineEdit* e : {edtNome, edtLogradouro, edtNumero, edtBairro, edtMunicipio, edtFone, edtNascimento, edtIdade,
                         edtSexo, edtCartaoSus, edtRG, edtAgente})
        e->clear();
    cdsConsPac->Close();
}

void TfrmConsMedporPac::cdsConsPacBeforeOpen()
{
    // Left joins keep a booking in the list even when its schedule, unit, specialty or
    // professional has no matching row; those columns are then blank. The newest dates come first.
    cdsConsPac->CommandText = QStringLiteral(
        "select a.codigo, a.data, a.hora, u.nfan, e.nome esp, f.nome med from agenda_consulta a "
        "left join grade_horario g on g.cod = a.comp left join ups u on u.cod = g.unid "
        "left join atividadesp e on e.cod = g.esp left join funcionarios f on f.cod = g.med "
        "where a.pac = ? order by a.data desc");
    // Text that is not a whole number, empty text included, is bound as -1 instead of being passed
    // on: "125" gives 125, "" gives -1.
    bool ok = false;
    const qint64 pac = edt_cod_pac->text().trimmed().toLongLong(&ok);
    cdsConsPac->SetParams({ok ? pac : qint64(-1)});
}

// Loads the patient whose code is in the field. The window is cleared before anything is checked,
// so an empty, invalid or unknown code never leaves the previous patient's data on screen.
void TfrmConsMedporPac::edt_cod_pacExit()
{
    limpa();
    const QString texto = edt_cod_pac->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    const qint64 pac = texto.toLongLong(&ok);
    DbConnection* c = Conexao();
    // A code that is not a number skips the query and yields an empty result, so it ends in the
    // same message as an unknown patient. A null falecido counts as living; a patient marked 'S'
    // is not found. The city's code is cast to text to be compared with the patient's column.
    const auto l = ok ? c->select(QStringLiteral(
                                      "select p.nome_pacientes, p.nume_pacientes, p.sexo_pacientes, p.fone_pacientes, "
                                      "p.nasc_pacientes, p.nsus, p.rgid_pacientes, r.nome_ruas, b.nome_bairros, "
                                      "ci.nome_cidades from pacientes p left join ruas r on r.codi_ruas = p.codi_ruas "
                                      "left join bairros b on b.codi_bairros = p.codi_bairros "
                                      "left join cidades ci on cast(ci.codi_cidades as varchar(7)) = p.codi_cidades "
                                      "where (p.falecido <> 'S' or p.falecido is null) and p.codi_pacientes = ?"),
                                  {pac})
                      : QVector<QVariantList>();
    if (l.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente não encontrado"), edt_cod_pac);
        return;
    }
    const QVariantList& p = l.first();
    edtNome->setText(p[0].toString());
    edtNumero->setText(p[1].toString());
    edtSexo->setText(p[2].toString().trimmed() == QLatin1String("M") ? QStringLiteral("MASCULINO")
                                                                     : QStringLiteral("FEMINIMO"));
    edtFone->setText(p[3].toString());
    // A null birth date becomes an invalid QDate: its text is empty, and the age is skipped and
    // stays blank from limpa.
    const QDate nasc = p[4].toDate();
    edtNascimento->setText(nasc.toString(QStringLiteral("dd/MM/yyyy")));
    if (nasc.isValid()) edtIdade->setText(QString::number(TFuncaoGeral::Idade(nasc)));
    edtCartaoSus->setText(p[5].toString());
    edtRG->setText(p[6].toString());
    edtLogradouro->setText(p[7].toString());
    edtBairro->setText(p[8].toString());
    edtMunicipio->setText(p[9].toString());
    // Opening runs cdsConsPacBeforeOpen, which reads the code from the field again; it is reached
    // only once the patient has been found.
    cdsConsPac->Open();
    // The agent of the micro-area of the family's latest household.
    edtAgente->setText(c->selectValue(
                            QStringLiteral("select first 1 f.nome from familia2 fa "
                                           "join domicilio_familia df on df.cod_familia = fa.codfamilia "
                                           "and (df.familia_mudou is null or df.familia_mudou <> 'S') "
                                           "join domicilio d on d.cod = df.cod_domicilio "
                                           "join microarea m on m.cod = d.cod_microarea "
                                           "join funcionarios f on f.cod = m.agente "
                                           "where fa.codpessoa = ? order by d.dt_cadastro desc nulls last"),
                            {pac})
                           .toString());
}

void TfrmConsMedporPac::btnPesquisaPacientesClick()
{
    edt_cod_pac->setFocus();
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // No choice in the search window keeps the code and the data already shown.
    if (codigo.isEmpty()) return;
    edt_cod_pac->setText(codigo);
    // setText raises no focus event, so the lookup is called directly.
    edt_cod_pacExit();
    grdConsPac->setFocus();
}

// Returning true swallows the event; whatever is not swallowed goes on to the base class, focus
// changes included.
bool TfrmConsMedporPac::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_cod_pac) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                btnPesquisaPacientes->click();
                return true;
            }
            // Refuses printable characters other than digits: "7" passes, "a" is dropped. Keys
            // with no text (arrows) or a control character (Backspace, Ctrl+V) pass, so pasted
            // text can still hold letters and edt_cod_pacExit has to check the number itself.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            // Not every loss of focus counts: SaidaReal decides which ones run the lookup.
            edt_cod_pacExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
