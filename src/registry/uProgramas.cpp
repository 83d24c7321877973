/*
 * Shows one patient's health programs and adds or removes them at once in the database.
 * CarregaProgramas has to be called with the patient's code first; it fills the grid, and both
 * edit actions end by calling it again so the grid shows what was stored. A typed code passes
 * through the event filter, which lets digits in and looks up the name when the field is left; the
 * search window sets the code and runs the same lookup. The name field doubles as the validity
 * flag: btnMaisClick refuses to add while it is empty.
 */
#include "uProgramas.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmProgramaPac);

TfrmProgramaPac::TfrmProgramaPac(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmProgramaPac"));
    setWindowTitle(QStringLiteral("Programas"));
    FormStyle = fsNormal;
    Position = poDesigned;
    resize(340, 300);

    cdsProgramas = new TClientDataSet(this, QStringLiteral("cdsProgramas"));
    edtCodPrograma = componente<QLineEdit>(this, "edtCodPrograma");
    edtCodPrograma->setMaxLength(9);
    spbtnPesqPrograma = componente<QToolButton>(this, "spbtnPesqPrograma");
    spbtnPesqPrograma->setText(QStringLiteral("..."));
    spbtnPesqPrograma->setToolTip(QStringLiteral("Pesquisa Programas"));
    // Clicking this button leaves the focus in the code field, so the field's exit lookup does not
    // run before the search.
    spbtnPesqPrograma->setFocusPolicy(Qt::NoFocus);
    edtNomePrograma = componente<QLineEdit>(this, "edtNomePrograma");
    edtNomePrograma->setReadOnly(true);
    edtNomePrograma->setFocusPolicy(Qt::NoFocus);
    edtNomePrograma->setAccessibleName(QStringLiteral("Nome do Programa"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    dbgProgramas = componente<QTableView>(this, "dbgProgramas");
    dbgProgramas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProgramas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProgramas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgProgramas->verticalHeader()->hide();
    dsProgramas = new TDataSetModel(cdsProgramas, dbgProgramas);
    dsProgramas->SetColumns({QStringLiteral("CODI_PROGRAMA"), QStringLiteral("NOME_PROGRAMA")},
                            {QStringLiteral("Código"), QStringLiteral("Nome")});
    dbgProgramas->setModel(dsProgramas);
    dbgProgramas->setColumnWidth(0, 41);
    dbgProgramas->setColumnWidth(1, 250);

    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Programa:"), edtCodPrograma, this));
    linha->addWidget(edtCodPrograma);
    linha->addWidget(spbtnPesqPrograma);
    linha->addWidget(edtNomePrograma, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(linha);
    lay->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    lay->addWidget(dbgProgramas, 1);
    lay->addLayout(linhaDeBotoes({btnFechar}));

    connect(spbtnPesqPrograma, &QToolButton::clicked, this, &TfrmProgramaPac::spbtnPesqProgramaClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmProgramaPac::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmProgramaPac::btnMenosClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmProgramaPac::btnFecharClick);
    edtCodPrograma->installEventFilter(this);
}

// Takes the connection on the first call that finds dmConexao and keeps it afterwards. The data
// set is closed before its SQL and parameters change, and the old parameter is cleared so that one
// value answers the one question mark. A code that is not a number is bound as 0. btnMaisClick and
// btnMenosClick pass CodigoPaciente itself, so codigo may refer to the very member assigned here,
// which QString allows.
void TfrmProgramaPac::CarregaProgramas(const QString& codigo)
{
    CodigoPaciente = codigo;
    if (!cdsProgramas->Connection() && dmConexao) cdsProgramas->SetConnection(&dmConexao->SQLConexao);
    cdsProgramas->Close();
    cdsProgramas->CommandText = QStringLiteral("Select pp.codi_programa, p.nome_programa from pacientesxprogramas pp inner join programas p")
        + QStringLiteral(" on p.codi_programa=pp.codi_programa where pp.codi_paciente = ?");
    cdsProgramas->ClearParams();
    cdsProgramas->SetParams({CodigoPaciente.toLongLong()});
    cdsProgramas->Open();
}

void TfrmProgramaPac::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Centred across, half the screen down.
    TFuncaoGeral::PosicionaForm(objectName(), 2, 0);
}

// The name is cleared first, so an empty, non-numeric or unknown code leaves the field blank, and
// btnMaisClick reads that as an invalid program.
void TfrmProgramaPac::edtCodProgramaExit()
{
    edtNomePrograma->clear();
    const QString codigo = edtCodPrograma->text().trimmed();
    bool ok = false;
    const qint64 numero = codigo.toLongLong(&ok);
    if (codigo.isEmpty() || !ok) return;
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select nome_programa from programas where codi_programa = ?"), {numero})
        > 0)
        edtNomePrograma->setText(dmGeral->SDS1->Fields().front()->AsString());
}

// F2 opens the search; setting Key to 0 marks the key as used.
void TfrmProgramaPac::edtCodProgramaKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) {
        spbtnPesqProgramaClick();
        Key = 0;
    }
}

// The chosen code goes through edtCodProgramaExit, which fills in the name that btnMaisClick
// requires. Setting the text alone would not do it, since the lookup otherwise waits for the field
// to lose focus. An empty result leaves both fields as they were.
void TfrmProgramaPac::spbtnPesqProgramaClick()
{
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("codi_programa"), QStringLiteral("Código"), QString(), 60);
    pesquisa->AdicionaColuna(QStringLiteral("nome_programa"), QStringLiteral("Nome do Programa"), QString(), 300);
    const QString codigo = pesquisa->Pesquisa(
        QStringLiteral("Programas"), QStringLiteral("codi_programa"), QStringLiteral("nome_programa"),
        QStringLiteral("Select codi_programa, nome_programa from programas order by nome_programa"), false);
    if (codigo.isEmpty()) return;
    edtCodPrograma->setText(codigo);
    edtCodProgramaExit();
    btnMais->setFocus();
}

// The name must have been found and the pair must not exist yet; then the row is inserted and the
// grid reloaded. The insert goes straight to the database with the session date and the current
// user, or a null user when dmGeral does not exist.
void TfrmProgramaPac::btnMaisClick()
{
    // 1.
    if (edtNomePrograma->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Programa inválido"), edtCodPrograma);
        return;
    }
    const qint64 paciente = CodigoPaciente.toLongLong();
    const qint64 programa = edtCodPrograma->text().trimmed().toLongLong();
    // 2.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select codi_programa from pacientesxprogramas "
                                              "where codi_paciente = ? and codi_programa = ?"),
                               {paciente, programa})
        > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Programa já inserido"), edtCodPrograma);
        return;
    }
    // 3.
    TFuncaoConfig::ExecutaComando(QStringLiteral("Insert into pacientesxprogramas (codi_paciente, codi_programa, data, "
                                                 "usuario_cod) values (?, ?, ?, ?)"),
                                  true,
                                  {paciente, programa, TFuncaoGeral::DataSessao(),
                                   dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant()});
    // 4. The name goes with the code, so the same program is not added twice by mistake.
    CarregaProgramas(CodigoPaciente);
    edtCodPrograma->clear();
    edtNomePrograma->clear();
}

// Deletes one enrolment after the user confirms. A closed or empty list returns before the
// question is asked.
void TfrmProgramaPac::btnMenosClick()
{
    if (!cdsProgramas->Active() || cdsProgramas->IsEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    const QModelIndex atual = dbgProgramas->currentIndex();
    // Grid rows count from 0 and records from 1, so row 2 is record 3. The program code is read
    // after this move and before the reload closes the data set.
    if (atual.isValid()) cdsProgramas->SetRecNo(atual.row() + 1);
    const QVariant programa = cdsProgramas->FieldByName(QStringLiteral("CODI_PROGRAMA"))->Value();
    TFuncaoConfig::ExecutaComando(
        QStringLiteral("Delete from pacientesxprogramas where codi_paciente = ? and codi_programa = ?"), true,
        {CodigoPaciente.toLongLong(), programa});
    CarregaProgramas(CodigoPaciente);
}

void TfrmProgramaPac::btnFecharClick() { close(); }

bool TfrmProgramaPac::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodPrograma) {
        if (event->type() == QEvent::KeyPress) {
            // The text is empty or unprintable for keys such as the arrows and Backspace, so the
            // digit test below lets them pass while a letter is swallowed. The key handler runs
            // before that test, so F2 reaches it.
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (RepassaTecla(event, [this](int& k) { edtCodProgramaKeyDown(k); })) return true;
            // digits only
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtCodProgramaExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
