/*
 * Gives the surveillance windows common handling of typed numbers, name lookups, search buttons
 * and database errors. Text accepted by the SoDecimal validators is turned into a value by Decimal
 * and back into text by TextoDecimal. Errors from applying a dataset or from a save are first
 * recorded and then shown, with the words TextoDoErro adds. ErrosDeAplicacao connects a window's
 * datasets to that path.
 */
#include "UVigilancia.h"

#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "fCustomBase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace Vigilancia {

void SoDigitos(QLineEdit* edit, int maxDigitos)
{
    // The validator must match the whole text, and zero digits are allowed so the field can be
    // emptied. The edit is its parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigitos)), edit));
}

void SoDecimal(QLineEdit* edit)
{
    // Points are accepted anywhere before the comma, as in "1.234,56"; the overload with decimais
    // accepts none.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d.]{0,20}(,\\d{0,2})?")), edit));
}

void SoDecimal(QLineEdit* edit, int decimais)
{
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,12}(,\\d{0,%1})?").arg(decimais)), edit));
}

QString NomeDoCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    // Bad code, missing connection and failed query all give an empty name, so callers cannot tell
    // them from an unknown code.
    if (!ok || !dmConexao) return QString();
    try {
        return dmConexao->SQLConexao.selectValue(sql, {n}).toString();
    } catch (const DbError&) {
        return QString();
    }
}

QVariant Decimal(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    // The points must go before the comma becomes one: "1.234,56" turns into "1234,56" and then
    // 1234.56. A point is therefore never a decimal mark, and "12.5" reads as 125.
    const double v = QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString TextoDecimal(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull()) return QString();
    // Four fixed decimals, then the tail is cut: 12.5 gives "12.5000" and ends as "12,5". The loop
    // stops once the point is gone, so 10 keeps its zero.
    QString t = QString::number(valor.toDouble(), 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

bool TeclaBotoes(int tecla, QWidget* pesquisa, QWidget* cadastro)
{
    QWidget* alvo = tecla == Qt::Key_F2 ? pesquisa : tecla == Qt::Key_F3 ? cadastro : nullptr;
    auto* b = qobject_cast<QAbstractButton*>(alvo);
    // Any other key, or a target that is not a button, returns false so the caller can go on
    // handling it.
    if (!b) return false;
    // click() does nothing on a disabled button, yet the key still counts as handled.
    b->click();
    return true;
}

QToolButton* BotaoPesquisa(QWidget* parent, const char* nome, const QString& texto)
{
    auto* b = botao<QToolButton>(parent, nome, texto);
    // Keeps the button out of the Tab order and leaves the focus in the edit when it is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString TextoDoErro(const QString& mensagem, const std::exception& erro)
{
    const QString palavras = ErroBanco::PalavrasDaRegra(erro);
    return palavras.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\r") + palavras;
}

void ErroAoAplicar(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString mensagem = QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.");
    QString evento;
    switch (tipo) {
    case TUpdateKind::ukModify: evento = QStringLiteral("Alteração"); break;
    case TUpdateKind::ukInsert: evento = QStringLiteral("Inclusão"); break;
    case TUpdateKind::ukDelete: evento = QStringLiteral("Exclusão"); break;
    }
    const QString nome = ds.Name.isEmpty() ? ds.objectName() : ds.Name;
    try {
        TfrmCustomBase::RegistraErro(QStringLiteral("Mensagem aplicação: ") + mensagem + crlf + QStringLiteral("            Objeto: ")
                                         + nome + crlf + QStringLiteral("            Evento: ") + evento,
                                     &erro);
    } catch (const std::exception&) {
        // No error record can be written: the message is still shown.
    }
    MensagemAviso(TextoDoErro(mensagem, erro), QStringLiteral("Aviso"));
}

void ErrosDeAplicacao(QObject* janela)
{
    // Reaches only datasets that are already children of the window, so call it after they are
    // created. A handler set before is kept.
    for (TClientDataSet* ds : janela->findChildren<TClientDataSet*>())
        if (!ds->OnReconcileError)
            ds->OnReconcileError = [](TClientDataSet& d, const DbError& e, TUpdateKind k, const TDeltaRecord&) { ErroAoAplicar(d, e, k); };
}

void ErroAoGravar(const std::exception& erro, const QString& objeto, const QString& mensagem)
{
    try {
        TfrmCustomBase::RegistraErro(QStringLiteral("Mensagem aplicação: ") + mensagem + QStringLiteral("\r\n               Objeto: ")
                                         + objeto,
                                     &erro);
    } catch (const std::exception&) {
        // No error record can be written: the message is still shown.
    }
    MensagemAviso(TextoDoErro(mensagem, erro), QStringLiteral("Aviso"));
}

void ExcluiDependentesEstab(DbTransaction& tr, const QVariant& estab)
{
    // Has to run first: it finds its rows through ESTAB_VEICULO, which the next statement empties.
    // The establishment's own row is not deleted here.
    tr.execute(QStringLiteral("delete from VSALVARA_VEICULO where ESTAB_VEICULO_COD in "
                              "(select COD from ESTAB_VEICULO where ESTAB_COD = ?)"),
               {estab});
    for (const char* sql : {"delete from ESTAB_VEICULO where ESTAB_COD = ?", "delete from ESTAB_PRAGA where ESTAB_COD = ?",
                            "delete from CONTATO where ESTAB_COD = ?", "delete from ATISEC where CODESTAB = ?"})
        tr.execute(QLatin1String(sql), {estab});
}

bool ConfirmaExcluirRegistro()
{
    return Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir o registro ?"), mbYes | mbNo) == mbYes;
}

QString Falado(const QString& legenda)
{
    // "&Tipo Local.:" becomes "Tipo Local"; the loop also removes mixed points and colons at the
    // end.
    QString t = legenda;
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.trimmed();
}

void NomeiaBotoes(const QString& legenda, std::initializer_list<QWidget*> ws)
{
    // "Tipo Local" -> "tipo local"; "CID" stays.
    QStringList palavras = Falado(legenda).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A word stays as it is only if it has several characters, is all upper case and contains a
    // letter; a single "A" becomes "a".
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    const QString objeto = palavras.join(QLatin1Char(' '));
    for (QWidget* w : ws) {
        auto* b = qobject_cast<QToolButton*>(w);
        // Widgets that are not tool buttons are skipped, and a name given earlier is not replaced.
        if (!b || !b->accessibleName().isEmpty()) continue;
        const QString t = b->text().trimmed();
        if (t == QLatin1String("...")) b->setAccessibleName(QStringLiteral("Pesquisar ") + objeto);
        else if (t == QLatin1String("+")) b->setAccessibleName(QStringLiteral("Incluir ") + objeto);
    }
}

} // namespace Vigilancia
